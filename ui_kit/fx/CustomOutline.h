#pragma once
// CustomOutline: a mesh effect for UI graphics that draws an eight-direction outline behind the
// graphic and can recolour chosen corners of every quad (a glint). It builds on the engine's
// shadow: the effect colour and use-graphic-alpha apply to each outline layer; the effect
// distance is not used.
//
// The vertex list is read as triangles, six vertices (two triangles) per quad. With glintEffect,
// vertex i takes glintColor when its slot i mod 6 lies within glintWidth slots of glintVertex,
// counted round the six slots (so glintVertex 0 and glintWidth 1 colour slots 5, 0 and 1). Then
// eight shadow passes at the offsets (s, s), (s, -s), (-s, s), (-s, -s), (0, 1.5 s), (1.5 s, 0),
// (-1.5 s, 0), (0, -1.5 s), with s = m_size, each turning the last copy of the graphic into a layer
// and appending a fresh copy: the list ends as the eight layers in that order, then the graphic
// with its glint, drawn on top. Colours go to 8 bits clamped and rounded half to even.
//
// The editor offers m_size 0..15, glintVertex 0..5 and glintWidth 0..3; other values from code or
// files work the same way (any glintVertex is taken round the six slots; a width of 3 or more
// colours every slot, a negative one none). Changing a field in code does not rebuild the
// graphic: mark it dirty (Graphic::SetVerticesDirty).
#include "platform/math/Math.h"
#include "platform/ui/MeshEffect.h"

namespace platform {
class FieldVisitor;
}

class CustomOutline : public platform::ui::Shadow {
public:
    float m_size = 3;
    bool glintEffect = false;
    int glintVertex = 0;
    int glintWidth = 0;
    platform::Color glintColor;

    void ModifyMesh(platform::ui::VertexHelper& vh) override;

    static void VisitFields(CustomOutline& o, platform::FieldVisitor& v);
};

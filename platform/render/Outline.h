#pragma once
// Outline: a coloured rim around the mesh renderers of its object and of the objects below it,
// switched per object by the component's enabled flag.
//
// Drawn as an inverted hull: each outlined mesh is drawn again, pushed out along its smoothed
// normals (normals averaged over vertices that share a position, so flat-shaded meshes do not
// crack at their hard edges) by `width` pixels on screen, back faces only, where a stencil mask of
// the object's own pixels is not set. The width therefore stays the same at any distance.
// Modes: Always (seen through other geometry), VisibleOnly (hidden where something is in front),
// HiddenOnly (only where something is in front, a silhouette behind walls). A colour of alpha 0
// draws nothing (the outline is opaque otherwise: alpha does not blend it).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;

enum class OutlineMode { Always, VisibleOnly, HiddenOnly };

class Outline : public Behaviour {
public:
    Outline();
    ~Outline() override;

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Pixels, clamped to 0..32.
    float width() const { return _width; }
    void SetWidth(float pixels);
    OutlineMode mode() const { return _mode; }
    void SetMode(OutlineMode mode) { _mode = mode; }

    static void VisitFields(Outline& outline, FieldVisitor& visitor);

private:
    Color _color = Color::white();
    float _width = 4;
    OutlineMode _mode = OutlineMode::Always;
};

}  // namespace platform

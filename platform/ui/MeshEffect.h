#pragma once
// Mesh effects: components beside a graphic that change its vertex list each time the graphic
// rebuilds it (see Graphic.h for when). BaseMeshEffect marks its graphic dirty when it is
// enabled, disabled or destroyed; subclasses mark it when their settings change.
//
// Shadow draws a copy of the graphic under it, moved by effectDistance and coloured with
// effectColor (8 bits per channel; with useGraphicAlpha the alpha is also multiplied by each
// vertex's own alpha / 255, in integer steps). ApplyShadow is the step subclasses build on: it
// appends a copy of the vertices [start, end) and turns those vertices themselves into the
// shadow, so the shadow draws first and the copy above it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

class BaseMeshEffect : public Behaviour, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
    void OnDestroy() override { SetGraphicDirty(); }

protected:
    void SetGraphicDirty() const;
};

class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return _effectColor; }
    void SetEffectColor(Color color);
    Vector2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance);
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& vh) override;

    static void VisitFields(Shadow& s, FieldVisitor& v);

protected:
    // Raises std::out_of_range for a range outside the list.
    void ApplyShadow(std::vector<UIVertex>& vertices, Color32 color, int start, int end, float x, float y) const;

private:
    Color _effectColor{0, 0, 0, 0.5f};
    Vector2 _effectDistance{1, -1};
    bool _useGraphicAlpha = true;
};

}  // namespace platform::ui

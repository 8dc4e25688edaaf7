#pragma once
// Graphic: the base of everything the UI draws (images, texts). A graphic builds its vertex list
// in its own local units from its RectTransform's rectangle, lets the mesh modifiers on its
// object change it, and the UI pass draws it with its material and texture.
//
// Decisions:
// - Geometry is cached: it is rebuilt when marked dirty (SetVerticesDirty: any change of what
//   the graphic draws, a modifier enabled, disabled or changed) or when the rectangle's size or
//   pivot changed since the last build. Modifiers run in component order on the object, each
//   enabled one once per build.
// - The drawn colour of a vertex is its own colour (the graphic's colour, as modifiers left it)
//   times the tint, with alpha also times the alpha of the groups above (CanvasGroup). The tint
//   is what colour transitions animate (CrossFadeColor); it starts white.
// - A null material draws with the renderer's UI shader; a material of the "UI" shader (or any
//   material) can be given per graphic, for example one with "_Desaturate" set to 1.
// - Hit testing uses the rectangle, not the pixels; only graphics with raycastTarget set take
//   hits, and they take them whatever their alpha.
// - CrossFadeColor animates the tint from its current value to the target over the duration, in
//   unscaled time when asked; a duration of 0, or a graphic whose object is inactive, takes the
//   target at once. useAlpha / useRGB choose which channels change.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/VertexHelper.h"

namespace platform {
class FieldVisitor;
class Texture2D;
}  // namespace platform

namespace platform::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Graphic();
    ~Graphic() override;

    Color color() const { return _color; }
    void SetColor(Color color);
    // The material set on this graphic, or null.
    Material* material() const { return _material ? _material.get() : nullptr; }
    // The material set, or the shared default material of the "UI" shader (for code that copies it).
    Material* materialForRendering() const;
    const Ref<Material>& materialRef() const { return _material; }
    void SetMaterial(Ref<Material> material) { _material = std::move(material); }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // The texture drawn: null means the material's main texture, then white.
    virtual Texture2D* mainTexture() const { return nullptr; }

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it, or null.
    Canvas* canvas() const;

    // Also tells layout that what this graphic reports as a layout element may have changed.
    void SetVerticesDirty();

    Color tint() const { return _tint; }
    void SetTint(Color tint);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isTintAnimating() const { return _fade.active; }

    // The vertex list after OnPopulateMesh and the modifiers, rebuilt when needed.
    const VertexHelper& GetMesh();
    // True when the screen point falls in the rectangle.
    bool Raycast(Vector2 screenPoint) const;

    // Gives the object a RectTransform when it has none.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void VisitFields(Graphic& g, FieldVisitor& v);

    // Internal: advances the tint animation by one frame.
    void AdvanceTint(float scaledDelta, float unscaledDelta);
    // Internal: the canvas the drawing walk found this frame, so building needs no search.
    void SetDrawCanvas(Canvas* canvas) { _drawCanvas = canvas; }
    // Internal: the mesh as GetMesh last built it, in screen pixels, tinted and with `alpha` (the
    // groups') applied, as the UI batch takes it; redone only when the mesh, the placement, the
    // tint or the alpha changed.
    const std::vector<UiVertex>& DrawnVertices(float alpha);

protected:
    // Fills the vertex list; the base draws the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Subclasses that depend on more than the rectangle (a text on its font's atlas) say so.
    virtual bool GeometryStale() const { return false; }
    // The canvas found by this frame's drawing walk when it is still alive, else canvas().
    Canvas* drawCanvas() const;

private:
    struct Fade {
        bool active = false;
        Color from, to;
        float elapsed = 0, duration = 0;
        bool ignoreTimeScale = true, useAlpha = true, useRGB = true;
    };
    Color _color = Color::white();
    Ref<Material> _material;
    bool _raycastTarget = true;
    Color _tint = Color::white();
    Fade _fade;
    VertexHelper _mesh;
    Rect _builtRect;
    bool _dirty = true;
    uint64_t _meshVersion = 1;
    Canvas* _drawCanvas = nullptr;
    mutable RectTransform* _rect = nullptr;  // valid while the rectangles' generation holds
    mutable uint64_t _rectGeneration = 0;
    struct Drawn {
        std::vector<UiVertex> vertices;
        uint64_t meshVersion = 0;
        uint64_t placement = UINT64_MAX;
        Color tint;
        float alpha = -1;
    };
    Drawn _drawn;
};

// What modifies a graphic's vertex list: mesh effects and anything else on the graphic's object.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace platform::ui

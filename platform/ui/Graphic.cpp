/*
 * Builds a graphic's vertices in local units, then places and tints them for the UI batch, redoing
 * each stage only when its inputs change. GetMesh refills the mesh and raises _meshVersion;
 * DrawnVertices compares that version but never rebuilds, so GetMesh must run before it. A new
 * colour is baked into the mesh and costs a rebuild, while a new tint only redoes the drawn
 * vertices. Creation, enabling, disabling and destruction are reported to the shared draw
 * tracking.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

namespace {

Ref<Material>& DefaultMaterialSlot() {
    static Ref<Material> material;
    return material;
}

}  // namespace

namespace detail {
void ResetDefaultMaterial() {
    DefaultMaterialSlot() = none;
}
}  // namespace detail

// Graphics without a material of their own all get the same object, made on first need, so editing
// it through one changes every one of them.
Material* Graphic::materialForRendering() const {
    if (_material) return _material.get();
    Ref<Material>& shared = DefaultMaterialSlot();
    if (!shared) {
        shared = New<Material>(Shader::Find("UI"));
        shared->SetName("Default UI Material");
    }
    return shared.get();
}

Graphic::Graphic() {
    detail::Live<Graphic>::Add(this);
    detail::DrawChanged();
}

Graphic::~Graphic() {
    detail::Live<Graphic>::Remove(this);
    detail::DrawChanged();
}

void Graphic::SetVerticesDirty() {
    _dirty = true;
    detail::LayoutChanged(rectTransform());
}

void Graphic::OnEnable() {
    _dirty = true;
    detail::DrawChanged();
    detail::LayoutChanged(rectTransform());
}

void Graphic::OnDestroy() {
    detail::DrawChanged();
    detail::LayoutChanged(rectTransform());
}

// Marks the mesh directly instead of calling SetVerticesDirty, so layout is not told: a colour
// does not alter any size.
void Graphic::SetColor(Color color) {
    if (color.r == _color.r && color.g == _color.g && color.b == _color.b && color.a == _color.a) return;
    _color = color;
    _dirty = true;
}

// The generation is compared before _rect is touched, so a pointer from an older generation is
// never followed. A null result is not kept: the next call searches again.
RectTransform* Graphic::rectTransform() const {
    if (_rectGeneration == detail::RectGeneration() && _rect && _rect->IsAlive()) return _rect;
    SceneObject* owner = ownerOrNull();
    _rect = owner ? RectTransform::Of(*owner) : nullptr;
    _rectGeneration = detail::RectGeneration();
    return _rect;
}

Canvas* Graphic::canvas() const {
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return nullptr;
    for (const Transform* t = &owner->transform(); t; t = t->parent())
        if (Canvas* c = detail::FindFinal<Canvas>(*t->ownerOrNull())) return c;
    return nullptr;
}

// The stored pointer may outlive its canvas, so it is matched by address against the live list
// before it is used. Without a match the search goes up through the parents.
Canvas* Graphic::drawCanvas() const {
    // Canvases are only freed after their last reference goes; a live one in the list is safe to use.
    for (Canvas* c : detail::Live<Canvas>::items())
        if (c == _drawCanvas) return c->IsAlive() ? c : canvas();
    return canvas();
}

void Graphic::OnCreate() {
    if (SceneObject* owner = ownerOrNull(); owner && !RectTransform::Of(*owner)) owner->AddComponent<RectTransform>();
}

void Graphic::OnDisable() {
    // Stops a fade where it stands: the tint keeps the value reached, not the target.
    _fade.active = false;
    _dirty = true;
    detail::DrawChanged();
    detail::LayoutChanged(rectTransform());
}

// Ends a running fade, which would otherwise overwrite this value on the next frame. Nothing is
// marked dirty, because DrawnVertices compares the tint itself.
void Graphic::SetTint(Color tint) {
    _fade.active = false;
    _tint = tint;
}

// Channels not chosen keep their current value: tint (1, 1, 1, 0.5) with target (0, 0, 0, 1) and
// only useRGB heads for (0, 0, 0, 0.5). A new fade replaces a running one and starts from the tint
// reached so far.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    Color to = _tint;
    if (useRGB) to.r = target.r, to.g = target.g, to.b = target.b;
    if (useAlpha) to.a = target.a;
    SceneObject* owner = ownerOrNull();
    // Turning away durations of 0 or less also keeps the division in AdvanceTint defined.
    if (duration <= 0 || !owner || !owner->IsAlive() || !owner->activeInHierarchy()) {
        SetTint(to);
        return;
    }
    _fade = Fade{true, _tint, to, 0, duration, ignoreTimeScale, useAlpha, useRGB};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(_tint.r, _tint.g, _tint.b, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceTint(float scaledDelta, float unscaledDelta) {
    if (!_fade.active) return;
    _fade.elapsed += _fade.ignoreTimeScale ? unscaledDelta : scaledDelta;
    float t = Mathf::Clamp01(_fade.elapsed / _fade.duration);
    _tint = Color::LerpUnclamped(_fade.from, _fade.to, t);
    if (t >= 1) {
        // Takes the target itself, so no rounding from the interpolation remains.
        _tint = _fade.to;
        _fade.active = false;
    }
}

const VertexHelper& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (_dirty || !(r == _builtRect) || GeometryStale()) {
        // Cleared before the build, so that a SetVerticesDirty made during it survives and causes
        // another build on the next call.
        _dirty = false;
        _builtRect = r;
        ++_meshVersion;
        _mesh.Clear();
        CallGuarded([&] { OnPopulateMesh(_mesh); });
        if (SceneObject* owner = ownerOrNull()) {
            // Modifiers may add or remove components: they run over a copy, in storage kept between
            // builds (a build nested in a modifier takes its own).
            static std::vector<Ref<Component>> spare;
            detail::Borrowed components(spare);
            *components = owner->components();
            for (const Ref<Component>& c : *components) {
                auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
                if (!modifier || !c) continue;
                // A modifier that is not a behaviour has no enabled state to check, so it always
                // runs.
                if (c->IsBehaviour() && !static_cast<Behaviour&>(*c).isActiveAndEnabled()) continue;
                CallGuarded([&] { modifier->ModifyMesh(_mesh); });
            }
            // The storage is kept between builds; emptying it stops it from holding references to
            // the components.
            components->clear();
        }
    }
    return _mesh;
}

const std::vector<UiVertex>& Graphic::DrawnVertices(float alpha) {
    const VertexHelper& mesh = _mesh;
    const Transform& t = transform();
    const Color tint = _tint;
    Drawn& d = _drawn;
    // The cached serial, version and alpha start at values meant not to match: _meshVersion starts
    // at 1 and the cached one at 0, so the first call always fills the list.
    if (d.meshVersion == _meshVersion && d.placement == t.writeSerial() && d.alpha == alpha && d.tint.r == tint.r &&
        d.tint.g == tint.g && d.tint.b == tint.b && d.tint.a == tint.a)
        return d.vertices;
    const Matrix4x4& m = t.localToWorldMatrix();
    d.vertices.clear();
    d.vertices.reserve(mesh.vertices().size());
    for (const UIVertex& v : mesh.vertices()) {
        Vector3 p = m.MultiplyPoint3x4(v.position);
        Color c = Color(v.color) * tint;
        c.a = Color(v.color).a * alpha;
        d.vertices.push_back({Vector2(p.x, p.y), Vector2(v.uv0.x, v.uv0.y), Color32(c)});
    }
    d.meshVersion = _meshVersion;
    d.placement = t.writeSerial();
    d.tint = tint;
    d.alpha = alpha;
    return d.vertices;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    // Without a rectangle the mesh stays empty and the graphic draws nothing.
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = _color;
    // Corners run bottom left, top left, top right, bottom right, with uv from (0, 0) to (1, 1) to
    // match.
    UIVertex quad[4] = {
        UIVertex::Make({r.xMin(), r.yMin(), 0}, c, {0, 0}), UIVertex::Make({r.xMin(), r.yMax(), 0}, c, {0, 1}),
        UIVertex::Make({r.xMax(), r.yMax(), 0}, c, {1, 1}), UIVertex::Make({r.xMax(), r.yMin(), 0}, c, {1, 0})};
    vh.AddUIVertexQuad(quad);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint);
}

void Graphic::VisitFields(Graphic& g, FieldVisitor& v) {
    v("color", g._color);
    v("material", g._material);
    v("raycastTarget", g._raycastTarget);
    // The visitor reaches the fields directly, not through SetColor, so the mesh has to be marked
    // dirty here.
    if (v.mode() == FieldVisitor::Mode::Read || v.mode() == FieldVisitor::Mode::Apply) g.SetVerticesDirty();
}

}  // namespace platform::ui

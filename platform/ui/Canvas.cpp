/*
 * Keeps the state of canvases, alpha groups, raycasters and canvas scalers, and answers questions
 * about them by walking from an object up through its parents. Canvases, groups and raycasters
 * register with detail::Live for as long as they exist, and report changes through
 * detail::DrawChanged() or, when the set of canvases changes, detail::CanvasChanged(). A scaler's
 * result flows through Apply() into the root canvas, and nested canvases read it from there
 * through scaleFactor(). The root lookup is cached against two counters, so whatever can alter its
 * answer has to move one of them.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

namespace detail {
// A function-local static is initialized on first use, so a component constructed during static
// initialization already finds a valid counter.
uint64_t& DrawSerial() {
    static uint64_t serial = 1;
    return serial;
}
uint64_t& CanvasGeneration() {
    static uint64_t generation = 1;
    return generation;
}
}  // namespace detail

Canvas::Canvas() {
    // Paired with Remove in the destructor. CanvasChanged() is used here rather than DrawChanged()
    // because the set of canvases, on which a cached rootCanvas() depends, has changed.
    detail::Live<Canvas>::Add(this);
    detail::CanvasChanged();
}

Canvas::~Canvas() {
    detail::Live<Canvas>::Remove(this);
    detail::CanvasChanged();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    detail::DrawChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    _overrideSorting = value;
    detail::DrawChanged();
}

void Canvas::OnEnable() {
    detail::DrawChanged();
}

void Canvas::OnDisable() {
    detail::DrawChanged();
}

void Canvas::OnDestroy() {
    detail::CanvasChanged();
}

void Canvas::OnCreate() {
    if (SceneObject* owner = ownerOrNull(); owner && !RectTransform::Of(*owner)) owner->AddComponent<RectTransform>();
}

Canvas* Canvas::parentCanvas() const {
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return nullptr;
    // Starts at the parent, so a canvas never reports itself as its own parent canvas.
    for (const Transform* t = owner->transform().parent(); t; t = t->parent())
        if (Canvas* c = detail::FindFinal<Canvas>(*t->ownerOrNull())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    // The cached pointer is used only while both counters still match. Reparenting or a change in
    // the set of canvases could leave it naming the wrong root, or one that is gone.
    if (_root && _rootHierarchy == Transform::hierarchySerial() && _rootGeneration == detail::CanvasGeneration())
        return const_cast<Canvas*>(_root);
    const Canvas* c = this;
    while (Canvas* parent = c->parentCanvas()) c = parent;
    _root = c;
    _rootHierarchy = Transform::hierarchySerial();
    _rootGeneration = detail::CanvasGeneration();
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->_scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // The factor divides the screen size, so it must stay finite and above zero: 0 becomes 0.0001,
    // while NaN or infinity becomes 1.
    _scaleFactor = std::isfinite(factor) ? Mathf::Max(factor, 0.0001f) : 1.0f;
}

void Canvas::ForceUpdateCanvases() {
    detail::UpdateCanvases();
}

void Canvas::VisitFields(Canvas& c, FieldVisitor& v) {
    v("sortingOrder", c._sortingOrder);
    v("overrideSorting", c._overrideSorting);
    v("additionalShaderChannels", c._channels);
    v("scaleFactor", c._scaleFactor);
    detail::DrawChanged();
}

namespace {

template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    // Visits the enabled groups from the object itself upwards, nearest first.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const Ref<Component>& c : t->ownerOrNull()->components()) {
            Component* p = c.get();
            if (!p->IsAlive() || typeid(*p) != typeid(CanvasGroup)) continue;
            auto* group = static_cast<CanvasGroup*>(p);
            if (!group->enabled()) continue;
            visit(*group);
            // Only raises a flag, so any further group on the same object is still visited before
            // the walk ends below the parents.
            if (group->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

CanvasGroup::CanvasGroup() {
    detail::Live<CanvasGroup>::Add(this);
    detail::DrawChanged();
}

CanvasGroup::~CanvasGroup() {
    detail::Live<CanvasGroup>::Remove(this);
    detail::DrawChanged();
}

void CanvasGroup::SetAlpha(float value) {
    _alpha = Mathf::Clamp01(value);
    detail::DrawChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    _blocksRaycasts = value;
    detail::DrawChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    _ignoreParentGroups = value;
    detail::DrawChanged();
}

void CanvasGroup::OnEnable() {
    detail::DrawChanged();
}

void CanvasGroup::OnDisable() {
    detail::DrawChanged();
}

void CanvasGroup::OnDestroy() {
    detail::DrawChanged();
}

GraphicRaycaster::GraphicRaycaster() {
    detail::Live<GraphicRaycaster>::Add(this);
    detail::DrawChanged();
}

GraphicRaycaster::~GraphicRaycaster() {
    detail::Live<GraphicRaycaster>::Remove(this);
    detail::DrawChanged();
}

void GraphicRaycaster::OnEnable() {
    detail::DrawChanged();
}

void GraphicRaycaster::OnDisable() {
    detail::DrawChanged();
}

void GraphicRaycaster::OnDestroy() {
    detail::DrawChanged();
}

float CanvasGroup::InheritedAlpha(const SceneObject& object) {
    float alpha = 1;
    // With 0.5 on the object and 0.5 on its parent the result is 0.25; if the object's own group
    // ignores parent groups it stays 0.5. Without groups it is 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

// Walks the tree on each call, so a value set through SetInteractable(), which signals no change,
// is still seen by the next call.
bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
    return allowed;
}

void CanvasGroup::VisitFields(CanvasGroup& g, FieldVisitor& v) {
    v("alpha", g._alpha);
    v("interactable", g._interactable);
    v("blocksRaycasts", g._blocksRaycasts);
    v("ignoreParentGroups", g._ignoreParentGroups);
    // The visitor is handed the field itself and can bypass SetAlpha(), so the 0..1 range is
    // restored afterwards.
    g._alpha = Mathf::Clamp01(g._alpha);
    detail::DrawChanged();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    auto logRatio = [](float size, float reference) {
        return size > 0 && reference > 0 ? std::log2(size / reference) : 0.0f;
    };
    float w = logRatio(screen.x, _referenceResolution.x);
    float h = logRatio(screen.y, _referenceResolution.y);
    // Blending logarithms makes doubling and halving cancel out. For a 1600x600 screen and an
    // 800x600 reference, w is 1 and h is 0: match 0 gives 2, match 1 gives 1, and match 0.5 gives
    // 2^0.5, about 1.41. The unclamped lerp relies on _match being kept in 0..1 by its setter and
    // by VisitFields().
    return std::exp2(Mathf::LerpUnclamped(w, h, _match));
}

void CanvasScaler::Apply() {
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return;
    Canvas* canvas = detail::FindFinal<Canvas>(*owner);
    if (!canvas || !canvas->isRootCanvas()) return;
    // Going through SetScaleFactor() applies its limits to the scaler's result too, so a constant
    // factor of 0 reaches the canvas as 0.0001.
    canvas->SetScaleFactor(ComputeScaleFactor(Vector2(float(Screen::width()), float(Screen::height()))));
}

void CanvasScaler::VisitFields(CanvasScaler& s, FieldVisitor& v) {
    v("uiScaleMode", s._mode);
    v("scaleFactor", s._scaleFactor);
    v("referenceResolution", s._referenceResolution);
    v("matchWidthOrHeight", s._match);
    s._match = Mathf::Clamp01(s._match);
}

}  // namespace platform::ui

/*
 * Decides the layout sizes of an object and drives the passes that apply them. RunLayout reduces
 * the live groups and fitters to their distinct layout roots and gives each root to Rebuild, which
 * measures with Calculate and places with Control, one axis after the other. Both descend only
 * through objects with an enabled layout group. Controllers read sizes back through LayoutUtility,
 * which asks an object's components afresh at each call, so Calculate has to come before Control
 * on the same axis.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

void LayoutElement::VisitFields(LayoutElement& e, FieldVisitor& v) {
    v("ignoreLayout", e._ignoreLayout);
    v("minWidth", e._minWidth);
    v("minHeight", e._minHeight);
    v("preferredWidth", e._preferredWidth);
    v("preferredHeight", e._preferredHeight);
    v("flexibleWidth", e._flexibleWidth);
    v("flexibleHeight", e._flexibleHeight);
    v("layoutPriority", e._layoutPriority);
}

namespace {

// Components that are not behaviours have no enabled state, so being alive is enough for them; the
// cast relies on the IsBehaviour test before it.
bool Counts(const Component& c) {
    if (!c.IsAlive()) return false;
    return !c.IsBehaviour() || static_cast<const Behaviour&>(c).isActiveAndEnabled();
}

// Picks one size among the components of an object. Elements below the best priority so far are
// passed over, a higher one replaces the value, an equal one can only raise it. A negative size is
// skipped before it touches best, so an element that leaves a size open does not hide lower ones:
// with 80 at priority 0 and -1 at priority 1 the result is 80, with 50 at priority 1 it is 50.
template <class Get>
float LayoutProperty(const RectTransform& rect, Get get, float fallback) {
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive()) return fallback;
    float value = fallback;
    int best = INT_MIN;
    for (const Ref<Component>& c : owner->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !Counts(*c)) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float prop = get(*e);
        if (prop < 0) continue;
        if (priority > best) {
            value = prop;
            best = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A minimum of 100 with a preferred size of 60 gives 100, so interpolating from minimum to
    // preferred never shrinks.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive()) return true;
    for (LayoutElement* e : owner->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
    return false;
}

ContentSizeFitter::ContentSizeFitter() {
    // RunLayout finds fitters through this list and filters out the disabled ones itself. The
    // destructor must take the entry out again, or the list would keep a dangling pointer.
    detail::Live<ContentSizeFitter>::Add(this);
}

ContentSizeFitter::~ContentSizeFitter() {
    detail::Live<ContentSizeFitter>::Remove(this);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? _horizontal : _vertical;
    SceneObject* owner = ownerOrNull();
    RectTransform* rect = owner ? RectTransform::Of(*owner) : nullptr;
    if (mode == FitMode::Unconstrained || !rect) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    if (rect->rect().size()[axis] != size)
        rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                        size);
}

void ContentSizeFitter::VisitFields(ContentSizeFitter& f, FieldVisitor& v) {
    v("horizontalFit", f._horizontal);
    v("verticalFit", f._vertical);
}

namespace {

bool HasEnabledGroup(const SceneObject& object) {
    for (const Ref<Component>& c : object.components()) {
        auto* group = dynamic_cast<LayoutGroup*>(c.get());
        if (group && group->IsAlive() && group->isActiveAndEnabled()) return true;
    }
    return false;
}

// Children first (through layout groups): the layout inputs of one axis.
void Calculate(RectTransform& rect, bool horizontal) {
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive() || !owner->activeInHierarchy()) return;
    // Children report first because a group adds up their sizes in its own calculation. Without an
    // enabled group here the walk stops, and layouts further down are roots of their own.
    if (HasEnabledGroup(*owner))
        for (Transform* child : owner->transform().children())
            if (RectTransform* r = RectTransform::Of(*child)) Calculate(*r, horizontal);
    auto components = owner->components();
    for (const Ref<Component>& c : components) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !Counts(*c)) continue;
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents first: size fitters of an object, then its layout groups, then (through layout groups)
// the children.
void Control(RectTransform& rect, bool horizontal) {
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive() || !owner->activeInHierarchy()) return;
    auto components = owner->components();
    // Fitters run in pass 0, all other controllers in pass 1, whatever their order on the object:
    // a group shares out the size its rectangle has at that moment, so it must already be fitted.
    for (int pass = 0; pass < 2; ++pass)
        for (const Ref<Component>& c : components) {
            auto* controller = dynamic_cast<ILayoutController*>(c.get());
            if (!controller || !Counts(*c)) continue;
            bool fitter = dynamic_cast<ContentSizeFitter*>(c.get()) != nullptr;
            if (fitter != (pass == 0)) continue;
            if (horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    if (!HasEnabledGroup(*owner)) return;
    auto children = owner->transform().children();
    for (Transform* child : children)
        if (RectTransform* r = RectTransform::Of(*child)) Control(*r, horizontal);
}

// Climbs while the parent has an enabled group, since that group may set this rectangle. For a
// text in a row in a column on a plain panel the result is the column.
RectTransform& LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    while (RectTransform* parent = root->parentRectTransform()) {
        if (!HasEnabledGroup(*parent->ownerOrNull())) break;
        root = parent;
    }
    return *root;
}

// Counts every ancestor transform, with or without a rectangle, so a top-level object has depth 0.
int Depth(const RectTransform& rect) {
    int depth = 0;
    for (const Transform* t = rect.transform().parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

// Widths are set before heights are measured. The horizontal Calculate also makes rows and columns
// collect their children, and the three later steps reuse that list, so it has to stay first.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Rebuild(LayoutRoot(rect));
}

namespace detail {

void RunLayout() {
    // Rebuilding runs layout callbacks, which may run layout again: the roots are this call's own.
    static std::vector<std::pair<int, RectTransform*>> spare;
    Borrowed roots(spare);
    roots->clear();
    // Outer layouts first: they may resize what an inner one fills. A root goes after those of its
    // depth and above found before it.
    auto consider = [&](Behaviour& controller) {
        if (!controller.IsAlive() || !controller.isActiveAndEnabled()) return;
        RectTransform* rect = RectTransform::Of(*controller.ownerOrNull());
        if (!rect) return;
        RectTransform& root = LayoutRoot(*rect);
        // Several controllers of one tree lead to the same root, which is listed once per run.
        for (auto& [depth, r] : *roots)
            if (r == &root) return;
        const int depth = Depth(root);
        // Finds the first deeper entry: with depths 1, 2, 2, 4 a new 2 goes before the 4.
        auto at = std::upper_bound(roots->begin(), roots->end(), depth,
                                   [](int d, const std::pair<int, RectTransform*>& entry) { return d < entry.first; });
        roots->emplace(at, depth, &root);
    };
    for (LayoutGroup* g : Live<LayoutGroup>::items()) consider(*g);
    for (ContentSizeFitter* f : Live<ContentSizeFitter>::items()) consider(*f);
    for (auto& [depth, root] : *roots) {
        Ref<Component> keep(root);
        if (root->IsAlive()) LayoutRebuilder::Rebuild(*root);
    }
    roots->clear();
}

}  // namespace detail

}  // namespace platform::ui

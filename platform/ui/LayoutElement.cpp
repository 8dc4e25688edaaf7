/*
 * Resolves the layout sizes that objects report and runs the passes that turn them into
 * rectangles. RunLayout compares change counters, gathers the topmost rectangle of each layout
 * tree from the live groups and size fitters, and rebuilds the trees that are due, outer ones
 * first; ForceRebuildLayoutImmediate does the same for one tree at once. A rebuild measures
 * children before parents, then sets sizes from parents down to children, and finishes the width
 * before it starts on the height. Property changes are just noted here: the shared LastPass record
 * and the layoutDirty and layoutSize kept on each rectangle tell the next run what to redo.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

// Reports a change at this object's own rectangle, or null while the component has no owner.
// Enabling and disabling use ForceLayout instead, which makes the next run rebuild all roots.
void LayoutElement::Changed() const {
    SceneObject* owner = ownerOrNull();
    detail::LayoutChanged(owner ? RectTransform::Of(*owner) : nullptr);
}

void LayoutElement::OnEnable() {
    detail::ForceLayout();
}

void LayoutElement::OnDisable() {
    detail::ForceLayout();
}

void LayoutElement::VisitFields(LayoutElement& e, FieldVisitor& v) {
    v("ignoreLayout", e._ignoreLayout);
    v("minWidth", e._minWidth);
    v("minHeight", e._minHeight);
    v("preferredWidth", e._preferredWidth);
    v("preferredHeight", e._preferredHeight);
    v("flexibleWidth", e._flexibleWidth);
    v("flexibleHeight", e._flexibleHeight);
    v("layoutPriority", e._layoutPriority);
    // The visitor may have written any of the fields, so one report follows the last of them.
    e.Changed();
}

namespace {

// Tells whether a component takes part in layout. One that is not a Behaviour has no enabled state
// to ask for, so being alive is enough.
bool Counts(const Component& c) {
    if (!c.IsAlive()) return false;
    return !c.IsBehaviour() || static_cast<const Behaviour&>(c).isActiveAndEnabled();
}

// Picks one size from the elements on an object. With a text of priority 0 preferring 120 and an
// element of priority 1 giving 80, the result is 80; if the latter gives -1, the text's 120
// stands. The fallback is returned when nothing gives a value or the owner is gone.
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
        // This test has to come before best is raised, or an element that gives no value would
        // shut out lower priorities that do.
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
    // With a minimum of 50 and a preferred size of 30 the answer is 50, so callers can interpolate
    // from minimum to preferred without going backwards.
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
    // An object without a live owner counts as ignored, so a group collecting children passes over
    // it.
    if (!owner || !owner->IsAlive()) return true;
    for (const Ref<Component>& c : owner->components()) {
        Component* p = c.get();
        // LayoutElement is final, so comparing the exact type finds all of them and makes the
        // static_cast below valid.
        if (p->IsAlive() && typeid(*p) == typeid(LayoutElement)) {
            auto* e = static_cast<LayoutElement*>(p);
            if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
        }
    }
    return false;
}

// Joins the live list that RunLayout walks to find roots; the destructor must take the pointer out
// again, or that walk would reach a dead object.
ContentSizeFitter::ContentSizeFitter() {
    detail::Live<ContentSizeFitter>::Add(this);
}

ContentSizeFitter::~ContentSizeFitter() {
    detail::Live<ContentSizeFitter>::Remove(this);
}

// Sets the object's own size on one axis from what its elements report. As LayoutUtility answers 0
// when no element gives a value, a constrained axis then shrinks to 0.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? _horizontal : _vertical;
    SceneObject* owner = ownerOrNull();
    RectTransform* rect = owner ? RectTransform::Of(*owner) : nullptr;
    if (mode == FitMode::Unconstrained || !rect) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    // A rectangle already at the wanted size is left unwritten.
    if (rect->rect().size()[axis] != size)
        rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                        size);
}

void ContentSizeFitter::Changed() const {
    SceneObject* owner = ownerOrNull();
    detail::LayoutChanged(owner ? RectTransform::Of(*owner) : nullptr);
}

void ContentSizeFitter::OnEnable() {
    detail::ForceLayout();
}

void ContentSizeFitter::OnDisable() {
    detail::ForceLayout();
}

void ContentSizeFitter::VisitFields(ContentSizeFitter& f, FieldVisitor& v) {
    v("horizontalFit", f._horizontal);
    v("verticalFit", f._vertical);
    f.Changed();
}

namespace {

// Decides how far a layout tree reaches: the walks below go down to children just where this
// holds, and LayoutRoot climbs by the same test.
bool HasEnabledGroup(const SceneObject& object) {
    for (const Ref<Component>& c : object.components()) {
        auto* group = dynamic_cast<LayoutGroup*>(c.get());
        if (group && group->IsAlive() && group->isActiveAndEnabled()) return true;
    }
    return false;
}

// Layout callbacks may add or remove components: they run over a copy of the object's list, in
// storage kept between passes (a pass nested in a callback takes its own).
std::vector<Ref<Component>>& SpareComponents() {
    static std::vector<Ref<Component>> spare;
    return spare;
}

// Children first (through layout groups): the layout inputs of one axis.
void Calculate(RectTransform& rect, bool horizontal) {
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive() || !owner->activeInHierarchy()) return;
    if (HasEnabledGroup(*owner))
        for (Transform* child : owner->transform().children())
            if (RectTransform* r = RectTransform::Of(*child)) Calculate(*r, horizontal);
    detail::Borrowed components(SpareComponents());
    *components = owner->components();
    for (const Ref<Component>& c : *components) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        // Asked at the moment of the visit, since a callback earlier in the loop may have disabled
        // or destroyed a component that is still in the copy.
        if (!e || !Counts(*c)) continue;
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
    // Drops the references, so the spare storage does not keep components alive between passes.
    components->clear();
}

// Parents first: size fitters of an object, then its layout groups, then (through layout groups)
// the children.
void Control(RectTransform& rect, bool horizontal) {
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive() || !owner->activeInHierarchy()) return;
    {
        // The inner scope ends the loan before the children are visited, so they can borrow the
        // same storage.
        detail::Borrowed components(SpareComponents());
        *components = owner->components();
        // Pass 0 runs the size fitters and pass 1 the other controllers. A group places its
        // children within its own rectangle, so a fitter on the same object must have set that
        // size first.
        for (int pass = 0; pass < 2; ++pass)
            for (const Ref<Component>& c : *components) {
                auto* controller = dynamic_cast<ILayoutController*>(c.get());
                if (!controller || !Counts(*c)) continue;
                bool fitter = dynamic_cast<ContentSizeFitter*>(c.get()) != nullptr;
                if (fitter != (pass == 0)) continue;
                if (horizontal)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            }
        components->clear();
    }
    if (!HasEnabledGroup(*owner)) return;
    // Nothing placing children reparents them, but a callback may: they are visited by index.
    const std::vector<Transform*>& children = owner->transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        if (RectTransform* r = RectTransform::Of(*children[i])) Control(*r, horizontal);
}

// The rectangles a root's layout reads: the root and, through objects with an enabled layout
// group, their children (inactive ones too: they may just have changed).
template <class F>
void VisitTree(RectTransform& rect, F&& visit) {
    visit(rect);
    SceneObject* owner = rect.ownerOrNull();
    if (!owner || !owner->IsAlive() || !HasEnabledGroup(*owner)) return;
    for (Transform* child : owner->transform().children())
        if (RectTransform* r = RectTransform::Of(*child)) VisitTree(*r, visit);
}

// Tells whether any rectangle in the root's tree has been marked since the tree was last settled.
bool TreeDirty(RectTransform& root) {
    bool dirty = false;
    VisitTree(root, [&](RectTransform& r) { dirty = dirty || r.passState().layoutDirty; });
    return dirty;
}

// Marks a tree as built. It belongs after the rebuild: flags raised meanwhile are cleared too, and
// the recorded size is the final one that RunLayout compares next time.
void Settle(RectTransform& root) {
    VisitTree(root, [](RectTransform& r) { r.passState().layoutDirty = false; });
    root.passState().layoutSize = root.rect().size();
}

// Climbs for as long as the parent has an enabled group. For a row inside a column inside a plain
// panel the column is the root, because its size and its children's depend on each other.
RectTransform& LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    while (RectTransform* parent = root->parentRectTransform()) {
        if (!HasEnabledGroup(*parent->ownerOrNull())) break;
        root = parent;
    }
    return *root;
}

// Counts the ancestors, 0 for a top-level object; RunLayout sorts roots by it.
int Depth(const RectTransform& rect) {
    int depth = 0;
    for (const Transform* t = rect.transform().parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

// Width is measured and set for the whole tree before height is measured, so an element whose
// height follows from its width can read the final width.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

// Starts from the root, since groups further up may decide this rectangle's size. Settling
// afterwards spares the next RunLayout from rebuilding the tree for the same changes.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    RectTransform& root = LayoutRoot(rect);
    Rebuild(root);
    // Layout callbacks may have destroyed the root during the rebuild.
    if (root.IsAlive()) Settle(root);
}

namespace detail {

namespace {

// What the last layout pass saw; a pass with nothing new returns at once.
struct LayoutPass {
    // Counter values as they stood at the end of the last pass; force starts true, so the first
    // pass builds everything.
    uint64_t hierarchy = 0, rects = 0, layout = 0, sizes = 0;
    bool force = true;
};

LayoutPass& LastPass() {
    static LayoutPass pass;
    return pass;
}

}  // namespace

// Lays nothing out itself; it makes the next RunLayout treat all roots as due.
void ForceLayout() {
    LastPass().force = true;
}

void RunLayout() {
    LayoutPass& last = LastPass();
    const bool structure =
        last.force || last.hierarchy != Transform::hierarchySerial() || last.rects != RectGeneration();
    if (!structure && last.layout == LayoutSerial() && last.sizes == SizeGeneration()) return;
    // Cleared before the rebuilding, so a ForceLayout call made by a layout callback is still
    // pending for the next run.
    last.force = false;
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
        // Several controllers can share a root, as three rows in one column do; it is listed once.
        for (auto& [depth, r] : *roots)
            if (r == &root) return;
        const int depth = Depth(root);
        // With depths 1, 2, 2, 4 in the list, a new root of depth 2 goes in just before the 4.
        auto at = std::upper_bound(roots->begin(), roots->end(), depth,
                                   [](int d, const std::pair<int, RectTransform*>& entry) { return d < entry.first; });
        roots->emplace(at, depth, &root);
    };
    for (LayoutGroup* g : Live<LayoutGroup>::items()) consider(*g);
    for (ContentSizeFitter* f : Live<ContentSizeFitter>::items()) consider(*f);
    // A root is due when its tree changed, or its own size did (a parent resized it). A change of
    // the hierarchy or of the set of rectangles rebuilds every root.
    for (auto& [depth, root] : *roots) {
        // Holds the rectangle through its own rebuild, so IsAlive can still be asked after the
        // callbacks.
        Ref<Component> keep(root);
        if (!root->IsAlive()) continue;
        // Read inside this loop, after the outer roots were rebuilt. If one of them has just
        // widened this root from 300 to 400, the difference from layoutSize makes it due although
        // nothing in its tree is flagged.
        const Vector2 size = root->rect().size();
        const Vector2 built = root->passState().layoutSize;
        if (!structure && size.x == built.x && size.y == built.y && !TreeDirty(*root)) continue;
        LayoutRebuilder::Rebuild(*root);
        if (root->IsAlive()) Settle(*root);
    }
    roots->clear();
    // Taken after the rebuilds, so the resizing they did themselves does not count as news on the
    // next call.
    last.hierarchy = Transform::hierarchySerial();
    last.rects = RectGeneration();
    last.layout = LayoutSerial();
    last.sizes = SizeGeneration();
}

}  // namespace detail

}  // namespace platform::ui

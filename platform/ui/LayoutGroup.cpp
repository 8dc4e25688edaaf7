/*
 * Measures the children of a layout group and places them in a row or a column. CollectChildren
 * fills the shared child list, CalcAlongAxis adds up its sizes into per-axis totals, and
 * SetChildrenAlongAxis reads list and totals to hand out the space, so for each axis they have to
 * run in that order. The same code serves rows and columns: a flag tells whether the axis runs
 * along the line of children or across it. Positions are measured from the left and top edges.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

void RectOffset::VisitFields(FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
}

// Joins the live list in which the layout pass looks for groups; the destructor takes it out.
LayoutGroup::LayoutGroup() {
    detail::Live<LayoutGroup>::Add(this);
}

LayoutGroup::~LayoutGroup() {
    detail::Live<LayoutGroup>::Remove(this);
}

// Switching a group on or off changes which objects form one layout tree, so all roots are rebuilt
// rather than this one alone.
void LayoutGroup::OnEnable() {
    detail::ForceLayout();
}

void LayoutGroup::OnDisable() {
    detail::ForceLayout();
}

void LayoutGroup::LayoutChanged() const {
    detail::LayoutChanged(self());
}

RectTransform* LayoutGroup::self() const {
    SceneObject* owner = ownerOrNull();
    return owner ? RectTransform::Of(*owner) : nullptr;
}

// Keeps hierarchy order, which becomes the order of placement. Inactive children, those without a
// RectTransform and those that ignore layout take no space and no spacing. Without a live owner
// the list ends up empty.
void LayoutGroup::CollectChildren() {
    _children.clear();
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return;
    for (Transform* child : owner->transform().children()) {
        if (!child->ownerOrNull()->activeInHierarchy()) continue;
        RectTransform* r = RectTransform::Of(*child);
        if (r && !LayoutUtility::IgnoresLayout(*r)) _children.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Reads the alignment as a cell of a three by three grid, row by row from the top left. Value 5
// gives 5 % 3 = 2, so 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = int(_childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Finds where content starts from the left or top edge. In a width of 300 with 10 of padding on
// each side, content of 180 leaves a surplus of 100; centred, it starts at 10 + 50 = 60. A
// negative surplus moves the start back by the same share, so centred content overflows both ends
// equally.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + float(axis == 0 ? _padding.horizontal() : _padding.vertical());
    RectTransform* r = self();
    float available = r ? r->rect().size()[axis] : 0.0f;
    float surplus = available - required;
    return float(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    // Written only on a change, so a settled layout leaves everything untouched.
    Vector2 anchor = child.anchorMin();
    float expectAnchor = axis == 0 ? 0.0f : 1.0f;
    float pivot = child.pivot()[axis];
    // The anchored position the child would have at this edge. Vertical positions grow upwards,
    // hence the signs: position 20, size 50 and pivot 0.5 give -20 - 25 = -45. The test below is
    // exact, so this formula has to match what SetInsetAndSizeFromParentEdge stores, or each pass
    // would write again.
    float anchored = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
    if (anchor[axis] == expectAnchor && child.anchorMax()[axis] == expectAnchor && child.sizeDelta()[axis] == size &&
        child.anchoredPosition()[axis] == anchored)
        return;
    child.SetInsetAndSizeFromParentEdge(edge, position, size);
}

// For children whose size the group does not control: moves the child and keeps its current size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

void LayoutGroup::VisitFields(LayoutGroup& g, FieldVisitor& v) {
    v("padding", g._padding);
    v("childAlignment", g._childAlignment);
    g.LayoutChanged();
}

// Visits just the fields added by this class; padding and childAlignment go through
// LayoutGroup::VisitFields.
void HorizontalOrVerticalLayoutGroup::VisitFields(HorizontalOrVerticalLayoutGroup& g, FieldVisitor& v) {
    v("spacing", g._spacing);
    v("childForceExpandWidth", g._forceExpandWidth);
    v("childForceExpandHeight", g._forceExpandHeight);
    v("childControlWidth", g._controlWidth);
    v("childControlHeight", g._controlHeight);
    g.LayoutChanged();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    bool control = axis == 0 ? _controlWidth : _controlHeight;
    bool expand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    // An uncontrolled child asks for exactly the size it has, so it neither shrinks nor grows.
    if (!control) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children as well: their slot grows while they keep their size. A
    // flexible size already above 1 is kept.
    if (expand) flexible = std::max(flexible, 1.0f);
}

// Along the line sizes add up, across it the largest child decides. Children with minimums 30 and
// 50, spacing 10 and 20 of padding in all need 20 + 40 + 60 - 10 = 110 along and 70 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    RectOffset pad = padding();
    float combinedPadding = float(axis == 0 ? pad.horizontal() : pad.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for the width of a column and the height of a row.
    bool across = isVertical != (axis == 1);
    for (RectTransform* child : _children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, one too many. An empty group added none and keeps
    // its bare padding.
    if (!across && !_children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* r = self();
    if (!r) return;
    RectOffset pad = padding();
    float size = r->rect().size()[axis];
    bool control = axis == 0 ? _controlWidth : _controlHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    if (across) {
        float inner = size - float(axis == 0 ? pad.horizontal() : pad.vertical());
        for (RectTransform* child : _children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // With a size of 200, padding of 20 and a child from 40 to 100, a child that is not
            // flexible gets 100 and a flexible one the full inner 180.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // Aligns the child inside its slot: a child of 100 centred in 180 moves by 40.
                float offset = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    float position = float(axis == 0 ? pad.left : pad.top);
    float multiplier = 0;
    float surplus = size - _totalPreferred[axis];
    if (surplus > 0) {
        // Spare room goes to the flexible children, or, if there are none, shifts the whole line
        // by the alignment. GetStartOffset adds the padding itself, so it is taken off the total
        // first. With 100 to spare and a flexible total of 2, each flexible unit is worth 50.
        if (_totalFlexible[axis] == 0)
            position =
                GetStartOffset(axis, _totalPreferred[axis] - float(axis == 0 ? pad.horizontal() : pad.vertical()));
        else if (_totalFlexible[axis] > 0)
            multiplier = surplus / _totalFlexible[axis];
    }
    float lerp = 0;
    // Between minimum and preferred all children grow by the same share: totals of 100 and 300 in
    // a size of 200 give 0.5. Below the minimum it stays 0 and the line overflows. Equal totals
    // would divide by zero and are skipped.
    if (_totalMin[axis] != _totalPreferred[axis])
        lerp = Mathf::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (RectTransform* child : _children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, lerp) + flexible * multiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float offset = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child never pulls
        // the next one closer.
        position += childSize + _spacing;
    }
}

}  // namespace platform::ui

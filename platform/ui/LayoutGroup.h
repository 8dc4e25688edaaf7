#pragma once
// Layout groups: components that place their object's child rectangles in a row
// (HorizontalLayoutGroup, left to right) or a column (VerticalLayoutGroup, top to bottom).
//
// The children are the active child objects with a RectTransform, in sibling order, except
// those whose LayoutElement says ignoreLayout. Along the group's axis each child gets a size
// between its minimum and preferred size (interpolated when the group is smaller than the sum
// of the preferred sizes), plus a share of any surplus in proportion to its flexible size; with
// no flexible child the row is placed by childAlignment. Across the axis each child fills the
// inner size, bounded by its minimum and (unless flexible) its preferred size, and is placed by
// childAlignment. padding is kept free inside the group's rectangle, spacing between children.
// childControlWidth / Height let the group set the children's sizes (otherwise their own size
// is used as both minimum and preferred); childForceExpandWidth / Height make every child at
// least flexible 1. A child the group places is anchored to the group's top left corner.
//
// As a layout element a group reports the sums (along its axis) or maxima (across it) of its
// children's sizes plus padding and spacing, so groups nest and size fitters can fit them.
// Layout runs every frame before drawing (LayoutRebuilder.h); the group writes a child's
// rectangle only when a value changes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void VisitFields(FieldVisitor& v);
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup();
    ~LayoutGroup() override;
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding) {
        _padding = padding;
        LayoutChanged();
    }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) {
        _childAlignment = alignment;
        LayoutChanged();
    }

    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }

    void OnEnable() override;
    void OnDisable() override;

    static void VisitFields(LayoutGroup& g, FieldVisitor& v);

protected:
    // Tells layout that this group's settings changed.
    void LayoutChanged() const;
    void CollectChildren();
    RectTransform* self() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;

    std::vector<RectTransform*> _children;
    Vector2 _totalMin, _totalPreferred, _totalFlexible;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        LayoutChanged();
    }
    bool childForceExpandWidth() const { return _forceExpandWidth; }
    void SetChildForceExpandWidth(bool value) {
        _forceExpandWidth = value;
        LayoutChanged();
    }
    bool childForceExpandHeight() const { return _forceExpandHeight; }
    void SetChildForceExpandHeight(bool value) {
        _forceExpandHeight = value;
        LayoutChanged();
    }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool value) {
        _controlWidth = value;
        LayoutChanged();
    }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool value) {
        _controlHeight = value;
        LayoutChanged();
    }

    static void VisitFields(HorizontalOrVerticalLayoutGroup& g, FieldVisitor& v);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    float _spacing = 0;
    bool _forceExpandWidth = true;
    bool _forceExpandHeight = true;
    bool _controlWidth = true;
    bool _controlHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        CollectChildren();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        CollectChildren();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace platform::ui

#pragma once
// Layout sizes. An ILayoutElement reports the minimum, preferred and flexible sizes of its
// object along each axis; layout groups and size fitters read them through LayoutUtility.
// A value below 0 means "not given". Of the elements on one object, those of the highest
// layoutPriority that give a value decide it, the largest value winning among them; an object
// with no value for a size reads 0 (flexible sizes too).
//
// LayoutElement overrides the sizes of its object (priority 1 by default, above the texts',
// images' and groups' own 0), and ignoreLayout takes the object out of its parent's group.
// Disabled elements count as absent.
#include "platform/core/Component.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes of an axis are read, children first.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Something that sets rectangles: its own (a size fitter) or its children's (a layout group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class LayoutElement final : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) {
        _ignoreLayout = value;
        Changed();
    }
    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetMinWidth(float v) {
        _minWidth = v;
        Changed();
    }
    void SetMinHeight(float v) {
        _minHeight = v;
        Changed();
    }
    void SetPreferredWidth(float v) {
        _preferredWidth = v;
        Changed();
    }
    void SetPreferredHeight(float v) {
        _preferredHeight = v;
        Changed();
    }
    void SetFlexibleWidth(float v) {
        _flexibleWidth = v;
        Changed();
    }
    void SetFlexibleHeight(float v) {
        _flexibleHeight = v;
        Changed();
    }
    void SetLayoutPriority(int v) {
        _layoutPriority = v;
        Changed();
    }

    void OnEnable() override;
    void OnDisable() override;

    static void VisitFields(LayoutElement& e, FieldVisitor& v);

private:
    void Changed() const;
    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _layoutPriority = 1;
};

class LayoutUtility {
public:
    // axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // True when the object is left out of its parent's layout group.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace platform::ui

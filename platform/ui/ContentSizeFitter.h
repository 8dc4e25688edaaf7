#pragma once
// ContentSizeFitter: sizes its own rectangle, along each axis it is asked to, to the minimum or
// preferred size of its object (a text's, an image's, a layout group's, or what a LayoutElement
// says), keeping the anchors. Unconstrained leaves that axis alone.
#include "platform/core/Component.h"
#include "platform/ui/LayoutElement.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Behaviour, public ILayoutController {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    FitMode horizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode) {
        _horizontal = mode;
        Changed();
    }
    FitMode verticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode) {
        _vertical = mode;
        Changed();
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override;
    void OnDisable() override;

    static void VisitFields(ContentSizeFitter& f, FieldVisitor& v);

private:
    void Changed() const;
    void Fit(int axis);
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace platform::ui

#pragma once
// Button: a control that raises onClick when a press is released over it (see EventSystem.h
// for what counts) while it is interactable, and on submit (Return) while it is selected. A
// submit also shows the pressed colour for one fade duration.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<>& onClick() { return _onClick; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void UpdateState() override;

    static void VisitFields(Button& b, FieldVisitor& v);

private:
    void Press();
    UiEvent<> _onClick;
    float _flashEnd = -1;
};

}  // namespace platform::ui

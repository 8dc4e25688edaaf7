#pragma once
// Button: a control that raises onClick when a press is released over it (see EventSystem.h
// for what counts) while it is interactable, and on submit (Return) while it is selected. A
// submit also shows the pressed colour for one fade duration. Game buttons derive from it and
// extend the pointer callbacks, calling these.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<>& onClick() { return _onClick; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void UpdateState() override;

    static void VisitFields(Button& b, FieldVisitor& v);

protected:
    // Raises onClick when the button is active and interactable.
    void Press();

private:
    UiEvent<> _onClick;
    float _flashEnd = -1;
};

}  // namespace platform::ui

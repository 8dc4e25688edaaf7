/*
 * Pointer clicks and submits both raise the event through Press, and a submit also holds the
 * pressed look until _flashEnd, during which UpdateState skips the base class's update.
 */
#include "platform/ui/Button.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"

namespace platform::ui {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because a listener run by Press may have disabled the button.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    _flashEnd = Time::unscaledTime() + colors().fadeDuration;
}

void Button::UpdateState() {
    if (_flashEnd >= 0) {
        if (Time::unscaledTime() < _flashEnd) return;
        _flashEnd = -1;
    }
    Selectable::UpdateState();
}

void Button::VisitFields(Button& b, FieldVisitor& v) {
    v("onClick", b._onClick);
}

}  // namespace platform::ui

/*
 * Routes clicks and submits through Flip into Set, which stores the value, starts the graphic's
 * fade and only then notifies listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/FieldVisitor.h"

namespace platform::ui {

int Toggle::AddValueListener(std::function<void(bool)> listener) {
    // The call comes before the move, which may leave listener empty.
    listener(_isOn);
    return _onValueChanged.AddListener(std::move(listener));
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
    _graphic = std::move(graphic);
    PlayEffect(true);
}

void Toggle::Set(bool value, bool notify) {
    // Setting the current value again ends here, so a listener that writes the same value back
    // does not recurse.
    if (_isOn == value) return;
    _isOn = value;
    PlayEffect(_transition == ToggleTransition::None);
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic();
    if (!g || !g->IsAlive()) return;
    g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::Flip() {
    // Guards user input only; SetIsOn still changes a disabled toggle.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Flip();
}

void Toggle::OnSubmit(BaseEventData&) {
    Flip();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    PlayEffect(true);
}

void Toggle::VisitFields(Toggle& t, FieldVisitor& v) {
    v("isOn", t._isOn);
    v("graphic", t._graphic);
    v("toggleTransition", t._transition);
    v("onValueChanged", t._onValueChanged);
}

}  // namespace platform::ui

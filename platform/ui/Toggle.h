#pragma once
// Toggle: a control with an on/off value. A click (or submit) while interactable flips it; the
// value's graphic (a check mark) fades to alpha 1 when on and 0 when off (over 0.1 s of
// unscaled time with the Fade transition, at once with None, and at once when enabled).
//
// onValueChanged is raised with the new value whenever the value changes through SetIsOn or a
// click; SetIsOnWithoutNotify changes it silently. AddValueListener subscribes a listener that
// is called with the current value at once and then with every change (the form reactive code
// wants); it returns an id for onValueChanged().RemoveListener.
#include <functional>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

enum class ToggleTransition { None, Fade };

class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    UiEvent<bool>& onValueChanged() { return _onValueChanged; }
    int AddValueListener(std::function<void(bool)> listener);

    Graphic* graphic() const { return _graphic ? _graphic.get() : nullptr; }
    void SetGraphic(Ref<Graphic> graphic);
    ToggleTransition toggleTransition() const { return _transition; }
    void SetToggleTransition(ToggleTransition transition) { _transition = transition; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnEnable() override;

    static void VisitFields(Toggle& t, FieldVisitor& v);

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    void Flip();
    bool _isOn = true;
    Ref<Graphic> _graphic;
    ToggleTransition _transition = ToggleTransition::Fade;
    UiEvent<bool> _onValueChanged;
};

}  // namespace platform::ui

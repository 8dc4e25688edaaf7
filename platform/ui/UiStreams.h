#pragma once
// The UI's events as reactive streams, so that screens can bind "the first click", "every press" and
// a toggle's value with the operators of platform/rx and keep the bindings in subscription groups.
//
// - OnClickAsObservable(button): a Unit for every onClick of the button (so only for clicks while it
//   is active and interactable). Each subscription adds one run-time listener and removes it when
//   disposed.
// - OnValueChangedAsObservable(toggle): the toggle's value at subscription, then every change.
// - OnPointerDownAsObservable(object): every pointer press that reaches the object, whatever its
//   other components make of it: a button that is not interactable still lets the press through.
//   The presses come from an ObservablePointerDownTrigger on the object, added on first use.
// Every stream ends (completes) when its component or object is destroyed, and its subscriptions
// end with the running engine; none keeps the component alive once it is gone.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui {

class Button;
class Toggle;

rx::Observable<rx::Unit> OnClickAsObservable(Button& button);
rx::Observable<bool> OnValueChangedAsObservable(Toggle& toggle);
rx::Observable<PointerEventData> OnPointerDownAsObservable(SceneObject& object);

// Passes every pointer press on its object on as a stream (OnPointerDownAsObservable adds it).
class ObservablePointerDownTrigger final : public Behaviour, public IPointerDownHandler {
public:
    rx::Observable<PointerEventData> OnPointerDownAsObservable() const { return _presses; }

    void OnPointerDown(PointerEventData& e) override { _presses.OnNext(e); }
    void OnDestroy() override { _presses.OnCompleted(); }

private:
    rx::Subject<PointerEventData> _presses;
};

}  // namespace platform::ui

#include "platform/ui/UiStreams.h"

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {

namespace {

// A stream over a UI event of a component: each subscription adds a listener (its id is kept to
// remove it) and is tied to the component, so it ends when the component is destroyed.
template <class T, class C, class Add, class Remove>
class ListenerSource final : public rx::Source<T> {
public:
    ListenerSource(C& component, Add add, Remove remove)
        : _component(&component), _add(std::move(add)), _remove(std::move(remove)) {}

    rx::Subscription Subscribe(const rx::detail::Rc<rx::Observer<T>>& observer) override {
        if (!_component) {
            observer->OnCompleted();
            return {};
        }
        auto registration = rx::detail::MakeRc<Registration>(observer);
        rx::detail::Rc<Registration> target = registration;
        registration->component = _component;
        registration->remove = _remove;
        registration->id = _add(*_component, [target](const T& value) {
            if (target->isDisposed()) return;
            rx::detail::Rc<rx::Observer<T>> down = target->observer;
            down->OnNext(value);
        });
        rx::Subscription subscription(registration);
        // Tied to the component: its destruction disposes the registration, which then completes.
        subscription.AddTo(*_component);
        return subscription;
    }

private:
    struct Registration final : rx::Disposable {
        explicit Registration(rx::detail::Rc<rx::Observer<T>> o) : observer(std::move(o)) {}
        void OnDispose() override {
            Ref<C> owner = std::move(component);
            component = nullptr;
            rx::detail::Rc<rx::Observer<T>> down = std::move(observer);
            observer.Reset();
            // A destroyed component reads as none through its Ref, but its own fields stay usable.
            if (!owner.get()) return;
            remove(*owner, id);
            if (!owner->IsAlive() && down) down->OnCompleted();
        }
        rx::detail::Rc<rx::Observer<T>> observer;
        Ref<C> component;
        Remove remove;
        int id = 0;
    };

    Ref<C> _component;
    Add _add;
    Remove _remove;
};

template <class T, class C, class Add, class Remove>
rx::Observable<T> MakeListenerStream(C& component, Add add, Remove remove) {
    return rx::Observable<T>(
        rx::detail::MakeRc<ListenerSource<T, C, Add, Remove>>(component, std::move(add), std::move(remove)));
}

}  // namespace

rx::Observable<rx::Unit> OnClickAsObservable(Button& button) {
    return MakeListenerStream<rx::Unit>(
        button,
        [](Button& b, std::function<void(const rx::Unit&)> handler) {
            return b.onClick().AddListener([handler = std::move(handler)] { handler(rx::Unit{}); });
        },
        [](Button& b, int id) { b.onClick().RemoveListener(id); });
}

rx::Observable<bool> OnValueChangedAsObservable(Toggle& toggle) {
    return MakeListenerStream<bool>(
        toggle,
        [](Toggle& t, std::function<void(const bool&)> handler) {
            return t.AddValueListener([handler = std::move(handler)](bool value) { handler(value); });
        },
        [](Toggle& t, int id) { t.onValueChanged().RemoveListener(id); });
}

rx::Observable<PointerEventData> OnPointerDownAsObservable(SceneObject& object) {
    auto* trigger = object.GetComponent<ObservablePointerDownTrigger>();
    if (!trigger) trigger = object.AddComponent<ObservablePointerDownTrigger>();
    return trigger->OnPointerDownAsObservable();
}

}  // namespace platform::ui

#pragma once
// ReactiveProperty<T>: an observable value. A subscriber receives the current value at once,
// then each change; setting a value equal (==) to the current one notifies nobody, while
// SetValueAndForceNotify always notifies. ReadOnlyReactiveProperty<T> (also spelt
// IReadOnlyReactiveProperty<T>) is the read-only view a ReactiveProperty converts to
// implicitly: it reads the value and subscribes, and shares the property's state.
//
// Re-entrant sets: when a subscriber sets a new value while a change is being delivered, the
// new value is delivered at once to every current subscriber, and the interrupted delivery of
// the older value is not continued. So each subscriber sees the changes in the order they were
// made, and the last value it has seen is the current one; subscribers after the one that set
// the value never see the superseded value. A subscriber added during a delivery receives the
// current value at subscription and not that delivery.
//
// The delivered value is a copy taken when the delivery starts (subscribers may keep the
// reference for the length of their call). SerializedValue() is the stored value itself, for
// field tables: writing it notifies nobody.
#include <utility>

#include "platform/rx/ObserverList.h"

namespace platform::rx {

namespace detail {

template <class T>
class PropertyCore final : public Source<T> {
public:
    explicit PropertyCore(T initial) : value(std::move(initial)) {}
    Subscription Subscribe(const Rc<Observer<T>>& observer) override {
        if (_closed) {
            observer->Dispose();
            return {};
        }
        Subscription s = list.Add(observer);
        T current = value;
        observer->OnNext(current);
        return s;
    }
    void Notify() {
        if (_closed) return;
        Rc<PropertyCore> keep(this);
        const uint64_t generation = ++_generation;
        const T current = value;
        list.ForEach([&](Observer<T>& o) { o.OnNext(current); }, [&] { return _generation == generation; });
    }
    void Close() {
        _closed = true;
        list.DisposeAll();
    }
    T value;
    ObserverList<T> list;

private:
    uint64_t _generation = 0;
    bool _closed = false;
};

}  // namespace detail

template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    // An empty view: reading or subscribing raises std::logic_error until one is assigned.
    ReadOnlyReactiveProperty() = default;
    const T& Value() const { return core().value; }

protected:
    explicit ReadOnlyReactiveProperty(detail::Rc<detail::PropertyCore<T>> core) : Observable<T>(std::move(core)) {}
    detail::PropertyCore<T>& core() const { return static_cast<detail::PropertyCore<T>&>(*this->source()); }
};

template <class T>
using IReadOnlyReactiveProperty = ReadOnlyReactiveProperty<T>;

template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : ReadOnlyReactiveProperty<T>(detail::MakeRc<detail::PropertyCore<T>>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() { this->core().Close(); }

    void SetValue(T value) {
        auto& c = this->core();
        if (c.value == value) return;
        c.value = std::move(value);
        c.Notify();
    }
    void SetValueAndForceNotify(T value) {
        auto& c = this->core();
        c.value = std::move(value);
        c.Notify();
    }
    T& SerializedValue() { return this->core().value; }
    bool HasObservers() const { return !this->core().list.empty(); }
};

}  // namespace platform::rx

#pragma once
// Streams driven by the frame loop, for the engine that is running.
//
// EveryUpdate (the UpdateStreams step, after the behaviours' OnUpdate), EveryPhysicsStep (the
// PhysicsStreams step, once per fixed step, after OnPhysicsStep) and EveryAfterUpdate (the
// AfterUpdateStreams step, after OnAfterUpdate) emit 0, 1, 2, ... once per run of their step.
// A subscription takes part from the next run of its step, which is in the same frame when the
// step has not run yet; one made while the step runs starts with the next run. The forms
// taking an owner complete when that object is destroyed (at once when it already is).
//
// Timer(seconds) emits 0 once and completes; Interval(seconds) emits 0, 1, 2, ... every period.
// Both run in the UpdateStreams step on the chosen clock (scaled time by default, unscaled on
// request), measured from the subscription, with a tolerance of 1 microsecond for the float
// frame deltas. They never fire in the frame of the subscription, so a timer shorter than a
// frame (one tick) fires in the next one. An Interval fires at most once per frame; when a
// frame was so long that the next period is already over, the period starts again from that
// frame (missed periods are dropped, not caught up). A negative span counts as 0; a span that
// is not a number raises std::invalid_argument.
//
// ObserveEveryValueChanged(getter) delivers the getter's value at subscription, then polls it
// once per run of the chosen step (Update by default) and emits each value that differs (==)
// from the last one emitted. A getter that throws ends the stream with OnError.
//
// Subscribing needs a running engine (std::logic_error otherwise). The engine's frame hooks
// are installed by the module's start-up hook (RegisterRxTypes) or on first use; the
// subscriptions end, without notification, when the engine shuts down.
#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/rx/Observable.h"
#include "platform/text/TimeSpan.h"

namespace platform::rx {

enum class TimerClock { Scaled, Unscaled };
enum class FrameStep { Update, PhysicsStep, AfterUpdate };

Observable<int64_t> EveryUpdate();
Observable<int64_t> EveryUpdate(Object& owner);
Observable<int64_t> EveryPhysicsStep();
Observable<int64_t> EveryPhysicsStep(Object& owner);
Observable<int64_t> EveryAfterUpdate();
Observable<int64_t> EveryAfterUpdate(Object& owner);

Observable<int64_t> Timer(double seconds, TimerClock clock = TimerClock::Scaled);
Observable<int64_t> Timer(TimeSpan span, TimerClock clock = TimerClock::Scaled);
Observable<int64_t> Interval(double seconds, TimerClock clock = TimerClock::Scaled);
Observable<int64_t> Interval(TimeSpan span, TimerClock clock = TimerClock::Scaled);

namespace detail {

// One subscription driven by a frame step: Tick runs once per run of the step.
class FrameEntry : public Disposable {
public:
    explicit FrameEntry(Object* owner) : _owner(owner) {}
    virtual void Tick() = 0;
    // The owner was destroyed: complete and end.
    virtual void OwnerGone() = 0;
    // The engine is going away: end without a notification, the subscriber's side included.
    virtual void Abandon() { Dispose(); }
    Object* owner() const { return _owner.get(); }
    bool ownerGone() const { return _owner.get() && !_owner->IsAlive(); }

protected:
    void OnDispose() override { _owner.Reset(); }

private:
    Ref<Object> _owner;
};

// Adds the entry to the running engine's list for the step, tied to its owner when it has one.
// Raises std::logic_error when no engine runs.
void AddFrameEntry(FrameStep step, const Rc<FrameEntry>& entry);
// Disposes `node` when `owner` is destroyed (at once when it already is).
void TieToObject(Object& owner, const Rc<Disposable>& node);

template <class V>
class ObserverFrameEntry : public FrameEntry {
public:
    ObserverFrameEntry(Object* owner, Rc<Observer<V>> observer) : FrameEntry(owner), _observer(std::move(observer)) {}
    void OwnerGone() override { Complete(); }
    void Abandon() override {
        Rc<Observer<V>> o = _observer;
        this->Dispose();
        if (o) o->Dispose();
    }

protected:
    void Complete() {
        if (this->isDisposed()) return;
        Rc<Observer<V>> o = _observer;
        this->Dispose();
        o->OnCompleted();
    }
    void Emit(const V& value) {
        Rc<Observer<V>> o = _observer;
        o->OnNext(value);
    }
    void Fail(std::exception_ptr error) {
        Rc<Observer<V>> o = _observer;
        Dispose();
        o->OnError(error);
    }
    void OnDispose() override {
        FrameEntry::OnDispose();
        _observer.Reset();
    }

private:
    Rc<Observer<V>> _observer;
};

template <class V, class F>
class PollSource final : public Source<V> {
public:
    PollSource(Object* owner, F getter, FrameStep step) : _owner(owner), _getter(std::move(getter)), _step(step) {}
    Subscription Subscribe(const Rc<Observer<V>>& observer) override {
        if (_owner.get() && !_owner->IsAlive()) {
            observer->OnCompleted();
            return {};
        }
        auto entry = MakeRc<Entry>(_owner.get(), observer, Rc<PollSource>(this));
        AddFrameEntry(_step, entry);
        entry->Start();
        return Subscription(std::move(entry));
    }

private:
    class Entry final : public ObserverFrameEntry<V> {
    public:
        Entry(Object* owner, Rc<Observer<V>> observer, Rc<PollSource> source)
            : ObserverFrameEntry<V>(owner, std::move(observer)), _source(std::move(source)) {}
        void Start() { Poll(true); }
        void Tick() override {
            if (this->ownerGone()) {
                this->OwnerGone();
                return;
            }
            Poll(false);
        }

    private:
        void Poll(bool first) {
            if (this->isDisposed()) return;
            std::optional<V> value;
            try {
                value.emplace(_source->_getter());
            } catch (...) {
                this->Fail(std::current_exception());
                return;
            }
            if (!first && _last && *_last == *value) return;
            _last = *value;
            this->Emit(*value);
        }
        Rc<PollSource> _source;
        std::optional<V> _last;
    };
    Ref<Object> _owner;
    F _getter;
    FrameStep _step;
};

}  // namespace detail

template <class F>
auto ObserveEveryValueChanged(F getter, FrameStep step = FrameStep::Update) {
    using V = std::decay_t<std::invoke_result_t<F&>>;
    return Observable<V>(detail::MakeRc<detail::PollSource<V, F>>(nullptr, std::move(getter), step));
}
// Completes when `owner` is destroyed.
template <class F>
auto ObserveEveryValueChanged(Object& owner, F getter, FrameStep step = FrameStep::Update) {
    using V = std::decay_t<std::invoke_result_t<F&>>;
    return Observable<V>(detail::MakeRc<detail::PollSource<V, F>>(&owner, std::move(getter), step));
}

}  // namespace platform::rx

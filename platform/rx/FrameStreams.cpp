/*
 * Each subscription becomes its own entry in one of three lists held by RxRuntime, one list per
 * frame step. The engine's frame hooks run a pass over the matching list, and the pass ticks its
 * live entries, which emit a running count to their observer. An entry with an owner is also kept
 * under that object's instance id, so the destroyed listener can complete it. Disposal takes
 * effect once, so an ended entry can stay in either place until it is swept. The runtime is looked
 * up when an entry is added or a node is tied, not when a stream is built.
 */
#include "platform/rx/FrameStreams.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/rx/RxTypes.h"

namespace platform::rx {
namespace detail {
namespace {

constexpr double kTimeTolerance = 1e-6;

// The entries of one frame step. A pass ticks the entries present when it began; entries
// disposed meanwhile are skipped and swept out after the pass.
class EntryList {
public:
    void Add(Rc<FrameEntry> entry) { _entries.push_back(std::move(entry)); }
    void Pass() {
        ++_passing;
        bool sweep = false;
        const size_t count = _entries.size();
        // The size is read again on each step because DisposeAll may empty the list from inside a
        // tick.
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            // A handle of its own keeps the entry alive through Tick, which may add entries and
            // reallocate the vector.
            Rc<FrameEntry> entry = _entries[i];
            if (entry->isDisposed()) {
                sweep = true;
                continue;
            }
            entry->Tick();
            sweep = sweep || entry->isDisposed();
        }
        --_passing;
        // Erasing shifts positions, so a pass nested inside another leaves the sweep to an outer
        // or later one.
        if (sweep && _passing == 0) std::erase_if(_entries, [](const Rc<FrameEntry>& e) { return e->isDisposed(); });
    }
    void DisposeAll() {
        // The list is emptied first, so code run by Abandon finds no entries here and cannot
        // disturb the loop.
        auto entries = std::move(_entries);
        _entries.clear();
        for (auto& e : entries) e->Abandon();
    }

private:
    std::vector<Rc<FrameEntry>> _entries;
    int _passing = 0;
};

struct RxRuntime {
    explicit RxRuntime(Engine& e) : engine(&e) {
        // The list positions must match the values of FrameStep, which AddFrameEntry uses as the
        // index.
        hooks[0] = e.AddFrameHook(FrameSlot::UpdateStreams, [this] { lists[0].Pass(); });
        hooks[1] = e.AddFrameHook(FrameSlot::PhysicsStreams, [this] { lists[1].Pass(); });
        hooks[2] = e.AddFrameHook(FrameSlot::AfterUpdateStreams, [this] { lists[2].Pass(); });
        listener = e.AddObjectDestroyedListener([this](Object& o) { ObjectDestroyed(o); });
    }
    ~RxRuntime() {
        // The hooks and the listener capture this, so they go before anything is torn down.
        for (int id : hooks) engine->RemoveFrameHook(id);
        engine->RemoveLifecycleListener(listener);
        // Entries are abandoned before the ties are disposed, so owned streams end without a
        // completion; their later Dispose does nothing.
        for (auto& list : lists) list.DisposeAll();
        auto all = std::move(ties);
        ties.clear();
        for (auto& [id, nodes] : all)
            for (auto& node : nodes) node->Dispose();
    }

    void Tie(Object& owner, const Rc<Disposable>& node) {
        auto& nodes = ties[owner.instanceId()];
        // Disposed nodes are dropped only when the vector is full and would have to grow. With 16
        // of 16 slots used and 10 nodes disposed, 6 remain and the new one fits without
        // reallocating.
        if (nodes.size() >= 16 && nodes.size() == nodes.capacity())
            std::erase_if(nodes, [](const Rc<Disposable>& n) { return n->isDisposed(); });
        nodes.push_back(node);
    }
    void ObjectDestroyed(Object& object) {
        auto it = ties.find(object.instanceId());
        if (it == ties.end()) return;
        // The nodes leave the map before they are notified, since a completion handler may tie
        // something new and invalidate the iterator.
        auto nodes = std::move(it->second);
        ties.erase(it);
        for (auto& node : nodes) {
            // Frame entries complete their observer; other nodes are disposed silently.
            if (auto* entry = dynamic_cast<FrameEntry*>(node.get())) {
                entry->OwnerGone();
            } else {
                node->Dispose();
            }
        }
    }

    Engine* engine;
    EntryList lists[3];
    int hooks[3] = {};
    int listener = 0;
    std::unordered_map<uint64_t, std::vector<Rc<Disposable>>> ties;
};

RxRuntime& RequireRuntime() {
    RegisterRxTypes();
    RxRuntime* runtime = CurrentService<RxRuntime>();
    if (!runtime) throw std::logic_error("Frame streams and object-bound subscriptions need a running engine");
    return *runtime;
}

class EveryStepSource final : public Source<int64_t> {
public:
    EveryStepSource(FrameStep step, Object* owner) : _step(step), _owner(owner) {}
    Subscription Subscribe(const Rc<Observer<int64_t>>& observer) override {
        if (_owner.get() && !_owner->IsAlive()) {
            observer->OnCompleted();
            return {};
        }
        auto entry = MakeRc<Entry>(_owner.get(), observer);
        AddFrameEntry(_step, entry);
        return Subscription(std::move(entry));
    }

private:
    class Entry final : public ObserverFrameEntry<int64_t> {
    public:
        using ObserverFrameEntry::ObserverFrameEntry;
        void Tick() override {
            // Catches an owner that is no longer alive before its destroyed notification has
            // reached this entry. Completing twice is harmless.
            if (ownerGone()) {
                OwnerGone();
                return;
            }
            Emit(_count++);
        }

    private:
        int64_t _count = 0;
    };
    FrameStep _step;
    Ref<Object> _owner;
};

class TimerSource final : public Source<int64_t> {
public:
    TimerSource(double seconds, bool periodic, TimerClock clock)
        : _seconds(seconds), _periodic(periodic), _clock(clock) {
        // NaN would pass the negative check and make the due test in Tick false, so the timer
        // would fire on every later frame.
        if (std::isnan(seconds)) throw std::invalid_argument("A timer's span is not a number");
        if (_seconds < 0) _seconds = 0;
    }
    Subscription Subscribe(const Rc<Observer<int64_t>>& observer) override {
        auto entry = MakeRc<Entry>(observer, _seconds, _periodic, _clock);
        AddFrameEntry(FrameStep::Update, entry);
        return Subscription(std::move(entry));
    }

private:
    class Entry final : public ObserverFrameEntry<int64_t> {
    public:
        Entry(Rc<Observer<int64_t>> observer, double period, bool periodic, TimerClock clock)
            : ObserverFrameEntry(nullptr, std::move(observer)),
              _period(period),
              _periodic(periodic),
              _clock(clock),
              _lastFrame(Time::frameCount()),
              _due(Now() + period) {}
        void Tick() override {
            int frame = Time::frameCount();
            if (frame <= _lastFrame) return;
            double now = Now();
            // With _due at 0.5, a clock at 0.4999995 fires and one at 0.499998 waits.
            if (now + kTimeTolerance < _due) return;
            _lastFrame = frame;
            Emit(_index++);
            if (!_periodic) {
                // Does nothing when the subscriber disposed the entry during Emit.
                Complete();
                return;
            }
            // Counting from the due time keeps late frames from adding drift. With a period of 0.1
            // and 0.1 due, firing at 0.11 sets 0.2; firing at 0.35 finds 0.2 already past and sets
            // 0.45. A zero period fires once in each later frame.
            _due += _period;
            if (_due <= now + kTimeTolerance) _due = now + _period;
        }

    private:
        double Now() const {
            return _clock == TimerClock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
        }
        double _period;
        bool _periodic;
        TimerClock _clock;
        int _lastFrame;
        // Initialised through Now(), which reads _clock, so it must stay declared after _clock.
        double _due;
        int64_t _index = 0;
    };
    double _seconds;
    bool _periodic;
    TimerClock _clock;
};

Observable<int64_t> EveryStep(FrameStep step, Object* owner) {
    return Observable<int64_t>(MakeRc<EveryStepSource>(step, owner));
}

}  // namespace

void AddFrameEntry(FrameStep step, const Rc<FrameEntry>& entry) {
    RxRuntime& runtime = RequireRuntime();
    runtime.lists[static_cast<int>(step)].Add(entry);
    if (Object* owner = entry->owner()) runtime.Tie(*owner, entry);
}

void TieToObject(Object& owner, const Rc<Disposable>& node) {
    // An object already destroyed will send no further notification, so a tie would never be
    // released. This path needs no runtime.
    if (!owner.IsAlive()) {
        node->Dispose();
        return;
    }
    RequireRuntime().Tie(owner, node);
}

}  // namespace detail

Observable<int64_t> EveryUpdate() {
    return detail::EveryStep(FrameStep::Update, nullptr);
}
Observable<int64_t> EveryUpdate(Object& owner) {
    return detail::EveryStep(FrameStep::Update, &owner);
}
Observable<int64_t> EveryPhysicsStep() {
    return detail::EveryStep(FrameStep::PhysicsStep, nullptr);
}
Observable<int64_t> EveryPhysicsStep(Object& owner) {
    return detail::EveryStep(FrameStep::PhysicsStep, &owner);
}
Observable<int64_t> EveryAfterUpdate() {
    return detail::EveryStep(FrameStep::AfterUpdate, nullptr);
}
Observable<int64_t> EveryAfterUpdate(Object& owner) {
    return detail::EveryStep(FrameStep::AfterUpdate, &owner);
}

// A span that is not a number throws here, before anyone subscribes.
Observable<int64_t> Timer(double seconds, TimerClock clock) {
    return Observable<int64_t>(detail::MakeRc<detail::TimerSource>(seconds, false, clock));
}
Observable<int64_t> Timer(TimeSpan span, TimerClock clock) {
    return Timer(span.TotalSeconds(), clock);
}
Observable<int64_t> Interval(double seconds, TimerClock clock) {
    return Observable<int64_t>(detail::MakeRc<detail::TimerSource>(seconds, true, clock));
}
Observable<int64_t> Interval(TimeSpan span, TimerClock clock) {
    return Interval(span.TotalSeconds(), clock);
}

}  // namespace platform::rx

namespace platform {

void RegisterRxTypes() {
    // The static initialiser runs once, so repeated calls, such as those from RequireRuntime, do
    // not add the module hooks again.
    static const bool done = [] {
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene,
                              [](Engine& engine) { engine.Service<rx::detail::RxRuntime>(); });
        Engine::AddModuleHook(ModuleHook::Shutdown,
                              [](Engine& engine) { engine.RemoveService<rx::detail::RxRuntime>(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform

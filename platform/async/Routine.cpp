/*
 * Runs routines for an engine: a record ties a started routine's outermost frame to its owner, and
 * a handle names it by slot and generation. Starts and later wake-ups pass through Resume, which
 * runs a frame to its next wait and then decides whether the record must end. Stops from handles,
 * lifecycle events or a disposed stream subscription lead to End, which destroys the frame,
 * recycles the slot and reports the outcome.
 */
#include "platform/async/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/async/AsyncTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace detail {

class RoutineRunner;

// Held by unique_ptr, so its address stays put while the record table grows; promises keep raw
// pointers to it.
struct RoutineRecord {
    RoutineRunner* runner = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool inUse = false;
    std::coroutine_handle<Routine::promise_type> root;
    Ref<Behaviour> owner;
    uint64_t ownerId = 0;
    // Depth of Resume calls on the stack for this record; above 0, a stop must not destroy the
    // frame.
    int executing = 0;
    bool finished = false;
    bool stopRequested = false;
    // Set while End tears the record down, so that frame destructors calling back into the runner
    // cannot end it twice.
    bool ending = false;
    // Told when the routine has ended: its error, and whether it ran to its end (false: stopped).
    std::function<void(std::exception_ptr, bool)> onEnd;
};

namespace {

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool MayRun(const Behaviour& b) {
    SceneObject* object = b.ownerOrNull();
    return b.IsAlive() && b.enabled() && object && object->activeInHierarchy();
}

}  // namespace

class RoutineRunner {
public:
    explicit RoutineRunner(Engine& e) : engine(&e) {
        _disabledListener = e.AddBehaviourDisabledListener([this](Behaviour& b) { StopAll(b.instanceId()); });
        _destroyedListener = e.AddObjectDestroyedListener([this](Object& o) {
            if (dynamic_cast<Behaviour*>(&o)) StopAll(o.instanceId());
        });
    }
    ~RoutineRunner() {
        engine->RemoveLifecycleListener(_disabledListener);
        engine->RemoveLifecycleListener(_destroyedListener);
        for (auto& record : _records)
            if (record->inUse) End(*record);
    }

    // A refused routine loses its unstarted frame with the Routine parameter, and onEnd is not
    // called.
    RoutineHandle Start(Behaviour* owner, Routine routine, std::function<void(std::exception_ptr, bool)> onEnd) {
        if (!routine.valid()) throw std::invalid_argument("Starting an empty routine");
        if (owner && !MayRun(*owner)) {
            Log::Error("Routine couldn't be started because the behaviour on '" + owner->objectName() +
                       "' is disabled or its scene object is inactive.");
            return {};
        }
        RoutineRecord& record = Allocate();
        record.owner = Ref<Behaviour>(owner);
        record.ownerId = owner ? owner->instanceId() : 0;
        record.onEnd = std::move(onEnd);
        record.root = routine.Release();
        record.root.promise().record = &record;
        if (owner) _byOwner[record.ownerId].push_back(record.slot);
        // Taken before Resume, because a routine without waits ends inside it. A new record in
        // slot 0 has generation 1: the caller gets {0, 1} while End has already moved the record
        // to 2, so Find rejects the handle and the routine counts as not running.
        RoutineHandle handle{record.slot, record.generation};
        Resume(record, record.root);
        return handle;
    }

    RoutineRecord* Find(RoutineHandle handle) {
        if (!handle || handle.slot >= _records.size()) return nullptr;
        RoutineRecord& record = *_records[handle.slot];
        return record.inUse && record.generation == handle.generation && !record.ending ? &record : nullptr;
    }

    void Stop(RoutineRecord& record) {
        // Destroying a coroutine that is not suspended is undefined behaviour, so a routine
        // stopping itself leaves a flag for Resume to act on.
        if (record.executing > 0) {
            record.stopRequested = true;
        } else {
            End(record);
        }
    }

    void StopAll(uint64_t ownerId) {
        auto it = _byOwner.find(ownerId);
        if (it == _byOwner.end()) return;
        // Copied because End erases from this vector and may drop the map entry. The loop tests
        // the record again, since ending one routine can run destructors that end another.
        std::vector<uint32_t> slots = it->second;
        for (uint32_t slot : slots) {
            RoutineRecord& record = *_records[slot];
            if (record.inUse && record.ownerId == ownerId && !record.ending) Stop(record);
        }
    }

    void Resume(RoutineRecord& record, std::coroutine_handle<> frame) {
        // Tested at the outermost entry: a waiting routine whose owner may no longer run ends here
        // instead of continuing. Routines without an owner skip this.
        if (record.executing == 0 && record.owner.get() && !MayRun(*record.owner)) {
            End(record);
            return;
        }
        ++record.executing;
        // The frame may be a nested routine's. When that finishes, its final awaiter transfers to
        // the parent, so one call can run through several frames before returning here.
        frame.resume();
        --record.executing;
        if (record.executing == 0 && (record.finished || record.stopRequested)) End(record);
    }

    Engine* engine;

private:
    RoutineRecord& Allocate() {
        if (!_free.empty()) {
            // End has already reset the fields and raised the generation, so reuse needs just the
            // flag.
            RoutineRecord& record = *_records[_free.back()];
            _free.pop_back();
            record.inUse = true;
            return record;
        }
        auto record = std::make_unique<RoutineRecord>();
        record->runner = this;
        record->slot = static_cast<uint32_t>(_records.size());
        record->inUse = true;
        _records.push_back(std::move(record));
        return *_records.back();
    }

    void End(RoutineRecord& record) {
        if (record.ending || !record.inUse) return;
        record.ending = true;
        auto root = std::exchange(record.root, {});
        // Read before the frame is destroyed, as the error lives in its promise.
        std::exception_ptr error = root ? root.promise().error : nullptr;
        const bool finished = record.finished;
        // Moved out so that it runs last, with the record reset and its slot free: the callback
        // may start a routine that takes this same slot.
        auto onEnd = std::move(record.onEnd);
        record.onEnd = nullptr;
        if (record.ownerId) {
            auto it = _byOwner.find(record.ownerId);
            if (it != _byOwner.end()) {
                std::erase(it->second, record.slot);
                if (it->second.empty()) _byOwner.erase(it);
            }
        }
        if (root) root.destroy();  // destructors of the frame (and of nested frames) run here
        record.owner.Reset();
        record.ownerId = 0;
        record.executing = 0;
        record.finished = record.stopRequested = record.ending = false;
        record.inUse = false;
        ++record.generation;
        _free.push_back(record.slot);
        if (onEnd) {
            onEnd(error, finished);
        } else if (error && !IsCancellation(error)) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::Exception("Unknown exception");
            }
        }
    }

    std::vector<std::unique_ptr<RoutineRecord>> _records;
    std::vector<uint32_t> _free;
    std::unordered_map<uint64_t, std::vector<uint32_t>> _byOwner;
    int _disabledListener = 0;
    int _destroyedListener = 0;
};

namespace {

RoutineRunner& RequireRunner() {
    RegisterAsyncTypes();
    RoutineRunner* runner = CurrentService<RoutineRunner>();
    if (!runner) throw std::logic_error("Routines need a running engine");
    return *runner;
}

class RoutineSource final : public rx::Source<rx::Unit> {
public:
    explicit RoutineSource(std::function<Routine()> factory) : _factory(std::move(factory)) {}
    rx::Subscription Subscribe(const rx::detail::Rc<rx::Observer<rx::Unit>>& observer) override {
        RoutineRunner& runner = RequireRunner();
        auto node = rx::detail::MakeRc<Node>(observer);
        // A routine without waits calls Ended before the handle is assigned; the node's handle is
        // then still empty, so OnDispose finds nothing to stop.
        node->handle = runner.Start(nullptr, _factory(), [node](std::exception_ptr error, bool finished) {
            node->Ended(std::move(error), finished);
        });
        return rx::Subscription(node);
    }

private:
    struct Node final : rx::Disposable {
        explicit Node(rx::detail::Rc<rx::Observer<rx::Unit>> o) : observer(std::move(o)) {}
        void Ended(std::exception_ptr error, bool finished) {
            if (isDisposed()) return;
            // Kept in a local because OnDispose clears the member, and the observer still has to
            // be told the result.
            rx::detail::Rc<rx::Observer<rx::Unit>> target = observer;
            Dispose();
            // A stopped routine disposes the observer without a value, completion or error. One
            // that ended with an exception goes to OnError, OperationCanceled included, unlike the
            // logging path in End.
            if (!finished) {
                target->Dispose();
            } else if (error) {
                target->OnError(error);
            } else {
                target->OnNext(rx::Unit{});
                target->OnCompleted();
            }
        }
        void OnDispose() override {
            observer.Reset();
            if (RoutineRunner* runner = FindCurrentService<RoutineRunner>())
                if (RoutineRecord* record = runner->Find(handle)) runner->Stop(*record);
        }
        rx::detail::Rc<rx::Observer<rx::Unit>> observer;
        RoutineHandle handle;
    };
    std::function<Routine()> _factory;
};

}  // namespace

void ResumeRoutine(RoutineRecord& record, std::coroutine_handle<> frame) {
    record.runner->Resume(record, frame);
}

void RoutineReachedEnd(RoutineRecord& record) {
    // Called from the final awaiter, still inside frame.resume(); End follows once Resume has
    // control again.
    record.finished = true;
}

void EnsureRoutineRunner(Engine& engine) {
    engine.Service<RoutineRunner>();
}

void DropRoutineRunner(Engine& engine) {
    engine.RemoveService<RoutineRunner>();
}

}  // namespace detail

RoutineHandle StartRoutine(Behaviour& owner, Routine routine) {
    return detail::RequireRunner().Start(&owner, std::move(routine), nullptr);
}

void StopRoutine(Behaviour& owner, RoutineHandle handle) {
    detail::RoutineRunner* runner = FindCurrentService<detail::RoutineRunner>();
    if (!runner) return;
    detail::RoutineRecord* record = runner->Find(handle);
    if (record && record->ownerId == owner.instanceId()) runner->Stop(*record);
}

void StopAllRoutines(Behaviour& owner) {
    if (detail::RoutineRunner* runner = FindCurrentService<detail::RoutineRunner>())
        runner->StopAll(owner.instanceId());
}

bool IsRoutineRunning(RoutineHandle handle) {
    detail::RoutineRunner* runner = FindCurrentService<detail::RoutineRunner>();
    return runner && runner->Find(handle);
}

rx::Observable<rx::Unit> FromRoutine(std::function<Routine()> factory) {
    // Tested here so that an empty factory fails at this call and not at a later subscription.
    if (!factory) throw std::invalid_argument("FromRoutine needs a routine factory");
    return rx::Observable<rx::Unit>(rx::detail::MakeRc<detail::RoutineSource>(std::move(factory)));
}

}  // namespace platform

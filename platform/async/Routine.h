#pragma once
// Routines: per-frame resumable coroutines owned by a behaviour.
//
// A Routine is created suspended (calling a routine function only makes it) and runs when
// started with StartRoutine. It waits with `co_yield` (or `co_await`) of:
//   nullptr                        the next frame
//   WaitForSeconds(s)              scaled time; 0 still waits a frame
//   WaitForSecondsRealtime(s)      unscaled time
//   WaitForEndOfFrame()            the EndOfFrame step
//   WaitForPhysicsStep()           after the next physics step
//   WaitFrames(n)                  n frames
//   WaitUntil(c) / WaitWhile(c)    a condition, tested at once and then each frame
//   another Routine                runs nested, synchronously to its first wait, and the outer
//                                  one goes on when it has finished; its error is raised in
//                                  the outer one
// with the timing of Awaitables.h (the Resumptions step for all but the end-of-frame and
// physics waits). Other awaitables of this module (tasks, FirstValue) work too.
//
// Frames come from the frame pool.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/async/Awaitables.h"
#include "platform/async/Flow.h"
#include "platform/async/FramePool.h"
#include "platform/rx/Observable.h"

namespace platform {

class Behaviour;

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine;

namespace detail {
struct RoutineRecord;
void ResumeRoutine(RoutineRecord& record, std::coroutine_handle<> frame);
void RoutineReachedEnd(RoutineRecord& record);
class NestedRoutineAwaiter;
}  // namespace detail

class Routine {
public:
    class promise_type : public detail::FlowPromiseBase {
    public:
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
                promise_type& p = handle.promise();
                if (p.parent) return p.parent;
                detail::RoutineReachedEnd(*p.record);
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        detail::FramesAwaiter yield_value(std::nullptr_t) { return NextFrame().operator co_await(); }
        template <class D>
        requires requires(D&& d) { std::forward<D>(d).operator co_await(); }
        auto yield_value(D&& awaitable) { return std::forward<D>(awaitable).operator co_await(); }
        detail::NestedRoutineAwaiter yield_value(Routine&& child);

        void ResumeFlow() override {
            detail::ResumeRoutine(*record, std::coroutine_handle<promise_type>::from_promise(*this));
        }

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* block, std::size_t size) noexcept { detail::FreeFrame(block, size); }

        detail::RoutineRecord* record = nullptr;  // of the routine that was started (the outermost)
        std::coroutine_handle<> parent;           // the routine waiting for this nested one
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    detail::NestedRoutineAwaiter operator co_await() &&;

    // For the runner: takes the frame out of the handle.
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }
    std::coroutine_handle<promise_type> handle() const { return _handle; }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }
    std::coroutine_handle<promise_type> _handle;
};

namespace detail {

class NestedRoutineAwaiter {
public:
    explicit NestedRoutineAwaiter(Routine child) : _child(std::move(child)) {}
    NestedRoutineAwaiter(const NestedRoutineAwaiter&) = delete;
    NestedRoutineAwaiter& operator=(const NestedRoutineAwaiter&) = delete;

    bool await_ready() const {
        if (!_child.valid()) throw std::invalid_argument("Waiting for an empty routine");
        return false;
    }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
        auto& child = _child.handle().promise();
        child.record = parent.promise().record;
        child.parent = parent;
        return _child.handle();
    }
    void await_resume() {
        if (auto error = _child.handle().promise().error) std::rethrow_exception(error);
    }

private:
    Routine _child;
};

}  // namespace detail

inline detail::NestedRoutineAwaiter Routine::promise_type::yield_value(Routine&& child) {
    return detail::NestedRoutineAwaiter(std::move(child));
}
inline detail::NestedRoutineAwaiter Routine::operator co_await() && {
    return detail::NestedRoutineAwaiter(std::move(*this));
}

// Runs the routine synchronously up to its first wait and returns a handle carrying a generation.
// On a behaviour that is disabled or whose object is inactive it logs an error and starts nothing.
// The behaviour's routines stop when it is disabled (by itself or by its object leaving the active
// hierarchy) and when it is destroyed. An exception that escapes a routine is logged (an
// OperationCanceled is not) and ends it.
RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
// A stopped routine's frame is destroyed at once and nothing of it runs again; stopping the
// routine that is executing lets its current step finish and ends it at its next wait. A stale or
// finished handle, or one of another owner, does nothing.
void StopRoutine(Behaviour& owner, RoutineHandle handle);
void StopAllRoutines(Behaviour& owner);
// True while the routine runs (started, not finished, not stopped).
bool IsRoutineRunning(RoutineHandle handle);

// A stream that starts a routine with no owner for each subscription, emits Unit and completes
// when it ends (fails with its error); disposing the subscription stops the routine.
rx::Observable<rx::Unit> FromRoutine(std::function<Routine()> factory);

}  // namespace platform

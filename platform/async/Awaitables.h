#pragma once
// What tasks and routines wait for. Each function returns a small awaitable value (co_await it
// in a task, co_await or co_yield it in a routine); each takes an optional cancellation token
// (see CancellationToken.h: cancelled before the wait, it raises OperationCanceled at once;
// while waiting, the flow resumes inside Cancel with OperationCanceled).
//
// Resumptions happen in the Resumptions step of the frame unless stated:
// - Delay(seconds) / Delay(TimeSpan) / `co_await span`: scaled time; DelayRealtime: unscaled
//   time. Measured from the await, resumed at the first later frame at which the time is over
//   (tolerance 1 microsecond for float frame deltas): a span shorter than a frame, 0 included,
//   resumes in the next frame, never in the current one. A negative span counts as 0; NaN
//   raises std::invalid_argument.
// - NextFrame(): the next frame. DelayFrame(n): n frames later; n <= 0 continues synchronously.
// - Yield(): the next Resumptions step (this frame's when it has not run yet).
// - WaitUntil(condition) / WaitWhile(condition): tested at once, continuing synchronously when
//   it already holds; otherwise tested at each Resumptions step from the next frame on. An
//   exception from the condition is raised in the waiting flow.
// - WaitForAfterPhysics(): after the next physics step (that of the current fixed step when
//   awaited inside one), in the AfterPhysics step; frames without a physics step do not count.
// - WaitForEndOfFrame(): the EndOfFrame step of this frame (of the next one when awaited
//   during that step).
// - An AsyncOperation (scene load): continues synchronously when it is done; otherwise resumes
//   at the Resumptions step of the frame in which it completes.
// Routine spellings of the same waits: WaitForSeconds, WaitForSecondsRealtime,
// WaitForPhysicsStep, WaitFrames (and `co_yield nullptr` for the next frame).
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/TimeSpan.h"

namespace platform {

using rx::TimerClock;

namespace detail {

constexpr double kWaitTimeTolerance = 1e-6;

class FramesAwaiter final : public QueuedAwaiter {
public:
    FramesAwaiter(int frames, CancellationToken token)
        : QueuedAwaiter(WaitQueue::Resumptions, std::move(token)), _frames(frames) {}

private:
    bool ReadyNow() override { return _frames <= 0; }
    void Begin() override {
        _start = Time::frameCount();
        QueuedAwaiter::Begin();
    }
    bool Due() override { return Time::frameCount() >= _start + _frames; }
    int _frames;
    int _start = 0;
};

class PassAwaiter final : public QueuedAwaiter {
public:
    PassAwaiter(WaitQueue queue, CancellationToken token) : QueuedAwaiter(queue, std::move(token)) {}

private:
    bool Due() override { return true; }
};

class DelayAwaiter final : public QueuedAwaiter {
public:
    DelayAwaiter(double seconds, TimerClock clock, CancellationToken token)
        : QueuedAwaiter(WaitQueue::Resumptions, std::move(token)), _seconds(seconds), _clock(clock) {}

private:
    double Now() const { return _clock == TimerClock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble(); }
    void Begin() override {
        _startFrame = Time::frameCount();
        _due = Now() + _seconds;
        QueuedAwaiter::Begin();
    }
    bool Due() override { return Time::frameCount() > _startFrame && Now() + kWaitTimeTolerance >= _due; }
    double _seconds;
    TimerClock _clock;
    int _startFrame = 0;
    double _due = 0;
};

template <class P, bool Until>
class ConditionAwaiter final : public QueuedAwaiter {
public:
    ConditionAwaiter(P condition, CancellationToken token)
        : QueuedAwaiter(WaitQueue::Resumptions, std::move(token)), _condition(std::move(condition)) {}

private:
    bool Holds() { return static_cast<bool>(_condition()) == Until; }
    bool ReadyNow() override { return Holds(); }
    void Begin() override {
        _startFrame = Time::frameCount();
        QueuedAwaiter::Begin();
    }
    bool Due() override {
        if (Time::frameCount() <= _startFrame) return false;
        try {
            return Holds();
        } catch (...) {
            SetError(std::current_exception());
            return true;
        }
    }
    P _condition;
    int _startFrame = 0;
};

class OperationAwaiter final : public QueuedAwaiter {
public:
    OperationAwaiter(Ref<AsyncOperation> operation, CancellationToken token)
        : QueuedAwaiter(WaitQueue::Resumptions, std::move(token)), _operation(std::move(operation)) {}
    ~OperationAwaiter() {
        if (_link) _link->awaiter = nullptr;
    }

private:
    struct Link : rx::detail::RefCounted {
        OperationAwaiter* awaiter = nullptr;
    };
    bool ReadyNow() override {
        if (!_operation.get()) throw std::invalid_argument("Awaiting an empty operation");
        return _operation->isDone();
    }
    void Begin() override {
        _link = rx::detail::MakeRc<Link>();
        _link->awaiter = this;
        _operation->OnCompleted([link = _link] {
            if (link->awaiter) link->awaiter->Completed();
        });
    }
    void Completed() {
        _link->awaiter = nullptr;
        FlowScheduler::Require().Enqueue(queue(), *this);
    }
    void OnCanceled() override { _link->awaiter = nullptr; }
    bool Due() override { return true; }

    Ref<AsyncOperation> _operation;
    rx::detail::Rc<Link> _link;
};

inline double CheckedSpan(double seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("A wait's span is not a number");
    return seconds < 0 ? 0 : seconds;
}

}  // namespace detail

struct DelayAwaitable {
    double seconds;
    TimerClock clock;
    CancellationToken token;
    detail::DelayAwaiter operator co_await() const { return detail::DelayAwaiter(seconds, clock, token); }
};
struct FramesAwaitable {
    int frames;
    CancellationToken token;
    detail::FramesAwaiter operator co_await() const { return detail::FramesAwaiter(frames, token); }
};
struct StepAwaitable {
    detail::WaitQueue queue;
    CancellationToken token;
    detail::PassAwaiter operator co_await() const { return detail::PassAwaiter(queue, token); }
};
template <class P, bool Until>
struct ConditionAwaitable {
    P condition;
    CancellationToken token;
    detail::ConditionAwaiter<P, Until> operator co_await() && {
        return detail::ConditionAwaiter<P, Until>(std::move(condition), std::move(token));
    }
    detail::ConditionAwaiter<P, Until> operator co_await() const& {
        return detail::ConditionAwaiter<P, Until>(condition, token);
    }
};
struct OperationAwaitable {
    Ref<AsyncOperation> operation;
    CancellationToken token;
    detail::OperationAwaiter operator co_await() const { return detail::OperationAwaiter(operation, token); }
};

inline DelayAwaitable Delay(double seconds, CancellationToken token = {}) {
    return {detail::CheckedSpan(seconds), TimerClock::Scaled, std::move(token)};
}
inline DelayAwaitable Delay(TimeSpan span, CancellationToken token = {}) {
    return Delay(span.TotalSeconds(), std::move(token));
}
inline DelayAwaitable DelayRealtime(double seconds, CancellationToken token = {}) {
    return {detail::CheckedSpan(seconds), TimerClock::Unscaled, std::move(token)};
}
inline DelayAwaitable DelayRealtime(TimeSpan span, CancellationToken token = {}) {
    return DelayRealtime(span.TotalSeconds(), std::move(token));
}
inline FramesAwaitable NextFrame(CancellationToken token = {}) {
    return {1, std::move(token)};
}
inline FramesAwaitable DelayFrame(int frames, CancellationToken token = {}) {
    return {frames, std::move(token)};
}
inline StepAwaitable Yield(CancellationToken token = {}) {
    return {detail::WaitQueue::Resumptions, std::move(token)};
}
inline StepAwaitable WaitForAfterPhysics(CancellationToken token = {}) {
    return {detail::WaitQueue::AfterPhysics, std::move(token)};
}
inline StepAwaitable WaitForEndOfFrame(CancellationToken token = {}) {
    return {detail::WaitQueue::EndOfFrame, std::move(token)};
}
template <class P>
ConditionAwaitable<P, true> WaitUntil(P condition, CancellationToken token = {}) {
    return {std::move(condition), std::move(token)};
}
template <class P>
ConditionAwaitable<P, false> WaitWhile(P condition, CancellationToken token = {}) {
    return {std::move(condition), std::move(token)};
}
inline OperationAwaitable WaitForCompletion(Ref<AsyncOperation> operation, CancellationToken token = {}) {
    return {std::move(operation), std::move(token)};
}

// Routine spellings.
inline DelayAwaitable WaitForSeconds(double seconds, CancellationToken token = {}) {
    return Delay(seconds, std::move(token));
}
inline DelayAwaitable WaitForSecondsRealtime(double seconds, CancellationToken token = {}) {
    return DelayRealtime(seconds, std::move(token));
}
inline StepAwaitable WaitForPhysicsStep(CancellationToken token = {}) {
    return WaitForAfterPhysics(std::move(token));
}
inline FramesAwaitable WaitFrames(int frames, CancellationToken token = {}) {
    return DelayFrame(frames, std::move(token));
}

// `co_await span` waits that long on scaled time.
inline detail::DelayAwaiter operator co_await(TimeSpan span) {
    return detail::DelayAwaiter(detail::CheckedSpan(span.TotalSeconds()), TimerClock::Scaled, {});
}
inline detail::OperationAwaiter operator co_await(const Ref<AsyncOperation>& operation) {
    return detail::OperationAwaiter(operation, {});
}

}  // namespace platform

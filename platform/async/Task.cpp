/*
 * Carries a task from creation to the destruction of its frame. A task sits in a global list while
 * pending; finishing or dropping it sets the status, then wakes or detaches its awaiters. The
 * frame is destroyed once the task has ended and the reference count is 0.
 */
#include "platform/async/Task.h"

#include "platform/core/Log.h"

namespace platform::detail {

List& TaskPromiseBase::Live() {
    static List live;
    return live;
}

TaskPromiseBase::TaskPromiseBase() {
    _live.promise = this;
    Live().PushBack(_live);
}

TaskPromiseBase::~TaskPromiseBase() = default;

// At 0 references a pending task just keeps running, detached; Complete calls this again at its
// end.
void TaskPromiseBase::Release() noexcept {
    if (--_refs > 0 || _status == TaskStatus::Pending) return;
    ReportUnobserved();
    _self.destroy();
}

void TaskPromiseBase::ThrowIfUnsuccessful() {
    if (_status == TaskStatus::Succeeded || _status == TaskStatus::Pending) return;
    _observed = true;
    std::rethrow_exception(_error);
}

void TaskPromiseBase::ResumeFlow() {
    // A dropped task's frame may linger while handles remain; whatever it was waiting for
    // may still fire, and must not bring it back.
    if (_status != TaskStatus::Pending) return;
    if (!_outlivesOwner && _owner.get() && !_owner->IsAlive()) {
        // This may destroy the frame and the promise in it, so no member may be touched
        // afterwards; the same holds for resume below.
        Drop(true);
        return;
    }
    _self.resume();
}

// Runs at the final suspend point, where the coroutine may be destroyed. The type of the stored
// error decides between Canceled and Faulted.
void TaskPromiseBase::Finish() {
    if (!_error) {
        _status = TaskStatus::Succeeded;
    } else {
        try {
            std::rethrow_exception(_error);
        } catch (const OperationCanceled&) {
            _status = TaskStatus::Canceled;
        } catch (...) {
            _status = TaskStatus::Faulted;
        }
    }
    Complete(true);
}

void TaskPromiseBase::Drop(bool resumeAwaiters) {
    // Keeps ReportUnobserved silent about this task.
    _dropped = true;
    _status = TaskStatus::Canceled;
    _error = std::make_exception_ptr(OperationCanceled());
    Complete(resumeAwaiters);
}

void TaskPromiseBase::Complete(bool resumeAwaiters) {
    _live.Unlink();
    _owner.Reset();
    // For a detached task the count goes 0, 1, 0, and the Release below destroys the frame; with
    // one handle it goes 1, 2, 1 and the frame stays.
    ++_refs;  // the frame stays while the awaiters run
    _continuations.TakeEach([resumeAwaiters](ListNode& n) {
        auto& continuation = static_cast<Continuation&>(n);
        if (resumeAwaiters) {
            continuation.fire(continuation);
        } else if (continuation.detach) {
            continuation.detach(continuation);
        }
    });
    Release();
}

void TaskPromiseBase::ReportUnobserved() noexcept {
    if (_observed || _dropped) return;
    if (_status == TaskStatus::Faulted || (_status == TaskStatus::Canceled && _reportCancellation)) {
        try {
            std::rethrow_exception(_error);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("Unknown exception");
        }
    }
}

// Terminates because Complete unlinks each task from the list. The front is read afresh each time,
// as a drop may change the list.
void TaskPromiseBase::DropAll() {
    while (ListNode* node = Live().front()) static_cast<LiveNode*>(node)->promise->Drop(false);
}

}  // namespace platform::detail

#pragma once
// The per-engine wait queues that resume tasks and routines, and the base of the awaiters that
// use them.
//
// Three queues, each drained once per run of its frame step: Resumptions (the Resumptions
// step; the usual one), AfterPhysics (after each physics step) and EndOfFrame. Waits are
// looked at in the order they began; a wait that begins while its queue is being drained is
// first looked at in the next drain, so nothing resumes in the pass that suspended it. The
// Resumptions drain first fires the cancellation sources whose CancelAfter time is over.
//
// The queues belong to the running engine: installed by the module's start-up hook or on
// first use, dropped at shutdown (RegisterAsyncTypes). Waiting needs a running engine; an
// await without one raises std::logic_error in the awaiting flow.
#include <coroutine>
#include <exception>

#include "platform/async/CancellationToken.h"
#include "platform/async/Flow.h"
#include "platform/async/IntrusiveList.h"

namespace platform {
class Engine;
}

namespace platform::detail {

enum class WaitQueue { Resumptions, AfterPhysics, EndOfFrame, Count };

class WaitNode : public ListNode {
public:
    // Asked at each drain of its queue after the one during which it was enqueued.
    virtual bool Due() = 0;
    // Called once the node is unlinked; resumes the waiting flow as its last action.
    virtual void Fire() = 0;

protected:
    ~WaitNode() = default;

private:
    friend class FlowScheduler;
    unsigned long long _stamp = 0;
};

class FlowScheduler {
public:
    explicit FlowScheduler(Engine& engine);
    ~FlowScheduler();
    FlowScheduler(const FlowScheduler&) = delete;
    FlowScheduler& operator=(const FlowScheduler&) = delete;

    // The running engine's scheduler; raises std::logic_error when no engine runs.
    static FlowScheduler& Require();
    static FlowScheduler* Find();

    void Enqueue(WaitQueue queue, WaitNode& node);
    void ScheduleCancel(CancellationState& state, double seconds);

    Engine* engine;

private:
    struct Queue {
        List waits;
        unsigned long long pass = 0;
        bool draining = false;
    };
    void Drain(WaitQueue queue);
    void FireCancelTimers();

    Queue _queues[static_cast<int>(WaitQueue::Count)];
    List _cancelTimers;
    bool _firingTimers = false;
    int _hooks[3] = {};
};

// Base of the awaiters that wait in a queue: the token check before waiting, the cancellation
// while waiting, the resumption. Derived awaiters say when they are ready at once (ReadyNow),
// what to record when the wait begins (Begin) and when the wait is over (Due).
class QueuedAwaiter : public WaitNode {
public:
    QueuedAwaiter(WaitQueue queue, CancellationToken token) : _queue(queue), _token(std::move(token)) {
        _cancelNode.self = this;
        _cancelNode.onCancel = &QueuedAwaiter::Canceled;
    }
    QueuedAwaiter(const QueuedAwaiter&) = delete;
    QueuedAwaiter& operator=(const QueuedAwaiter&) = delete;

    bool await_ready() {
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            return true;
        }
        if (ReadyNow()) return true;
        FlowScheduler::Require();
        return false;
    }
    template <FlowPromise P>
    void await_suspend(std::coroutine_handle<P> handle) {
        _flow = &handle.promise();
        Begin();
        if (auto* state = _token.state()) state->Register(_cancelNode);
    }
    void await_resume() {
        if (_canceled) throw OperationCanceled();
        if (_error) std::rethrow_exception(_error);
    }

protected:
    virtual bool ReadyNow() { return false; }
    // The wait begins: by default, joins its queue.
    virtual void Begin() { FlowScheduler::Require().Enqueue(_queue, *this); }
    void Fire() override {
        _cancelNode.Unlink();
        _flow->ResumeFlow();
    }
    // The wait is over with an error, raised in the flow when it resumes.
    void SetError(std::exception_ptr error) { _error = std::move(error); }
    WaitQueue queue() const { return _queue; }

private:
    struct Node : CancelNode {
        QueuedAwaiter* self = nullptr;
    };
    static void Canceled(CancelNode& node) {
        QueuedAwaiter* self = static_cast<Node&>(node).self;
        self->Unlink();
        self->_canceled = true;
        self->OnCanceled();
        self->_flow->ResumeFlow();
    }
    virtual void OnCanceled() {}

    WaitQueue _queue;
    CancellationToken _token;
    Node _cancelNode;
    FlowPromiseBase* _flow = nullptr;
    bool _canceled = false;
    std::exception_ptr _error;
};

}  // namespace platform::detail

/*
 * Connects an engine's frame steps to the lists of waiting flows. The constructor hooks the frame
 * steps; their callbacks drain the matching queue, which resumes the waits that are due.
 * Cancellation timers sit in a separate list, checked at the Resumptions step.
 */
#include "platform/async/Scheduler.h"

#include <cmath>
#include <stdexcept>

#include "platform/async/AsyncTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform::detail {
namespace {

// Absorbs rounding in the clock sum: a timer due at 2.0 already fires at 1.9999995.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

FlowScheduler::FlowScheduler(Engine& e) : engine(&e) {
    _hooks[0] = e.AddFrameHook(FrameSlot::Resumptions, [this] {
        // Timers go first, so a wait whose token expires this frame ends as canceled even if it is
        // also due.
        FireCancelTimers();
        Drain(WaitQueue::Resumptions);
    });
    _hooks[1] = e.AddFrameHook(FrameSlot::AfterPhysics, [this] { Drain(WaitQueue::AfterPhysics); });
    _hooks[2] = e.AddFrameHook(FrameSlot::EndOfFrame, [this] { Drain(WaitQueue::EndOfFrame); });
}

FlowScheduler::~FlowScheduler() {
    // The hooks capture this, so they must not outlast the scheduler.
    for (int id : _hooks) engine->RemoveFrameHook(id);
}

FlowScheduler& FlowScheduler::Require() {
    RegisterAsyncTypes();
    FlowScheduler* scheduler = CurrentService<FlowScheduler>();
    if (!scheduler) throw std::logic_error("Waiting needs a running engine");
    return *scheduler;
}

FlowScheduler* FlowScheduler::Find() {
    return FindCurrentService<FlowScheduler>();
}

void FlowScheduler::Enqueue(WaitQueue queue, WaitNode& node) {
    Queue& q = _queues[static_cast<int>(queue)];
    node._stamp = q.pass;
    q.waits.PushBack(node);
}

void FlowScheduler::Drain(WaitQueue queue) {
    Queue& q = _queues[static_cast<int>(queue)];
    // A nested drain of the same queue returns before it can advance the pass.
    if (q.draining) return;
    q.draining = true;
    const unsigned long long pass = ++q.pass;
    q.waits.Drain([pass](ListNode& n) {
        auto& wait = static_cast<WaitNode&>(n);
        // With pass at 5, a wait stamped 4 is examined; one enqueued during this drain is stamped
        // 5 and stays for pass 6.
        if (wait._stamp >= pass || !wait.Due()) return;
        // Unlink first: Fire resumes the flow, which may destroy the node.
        wait.Unlink();
        wait.Fire();
    });
    q.draining = false;
}

void FlowScheduler::ScheduleCancel(CancellationState& state, double seconds) {
    state.timer.state = &state;
    state.timer.frame = Time::frameCount();
    state.timer.due = Time::unscaledTimeAsDouble() + seconds;
    _cancelTimers.PushBack(state.timer);
}

void FlowScheduler::FireCancelTimers() {
    if (_firingTimers) return;
    _firingTimers = true;
    const int frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    _cancelTimers.Drain([&](ListNode& n) {
        auto& timer = static_cast<CancellationState::Timer&>(n);
        // Even a zero delay waits for a later frame than the one that scheduled it.
        if (timer.frame >= frame || now + kTimeTolerance < timer.due) return;
        timer.Unlink();
        // Holds the state while Cancel resumes flows that may release their own references.
        rx::detail::Rc<CancellationState> keep(timer.state);
        keep->Cancel();
    });
    _firingTimers = false;
}

void EnsureScheduler(Engine& engine) {
    engine.Service<FlowScheduler>();
}

void DropScheduler(Engine& engine) {
    engine.RemoveService<FlowScheduler>();
}

}  // namespace platform::detail

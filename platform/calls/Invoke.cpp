/*
 * Holds delayed calls in one list that belongs to the current engine and runs the due ones from a
 * frame hook. Schedule checks the method and adds an entry; RunDue copies the due entries, sorts
 * them and calls them. Called methods may schedule, cancel or destroy things while that copy is
 * being walked, so entries are shared pointers and every removal sets the cancelled flag before
 * erasing. The hook and the destruction listener are attached when the first call is scheduled on
 * an engine.
 */
#include "platform/calls/Invoke.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/calls/CallsTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// One scheduled call. It is shared between the pending list and the list RunDue walks, so erasing
// it from the first leaves the second valid.
struct PendingCall {
    Ref<Behaviour> target;
    std::string method;
    const TypeInfo* type;
    // Absolute scaled time in seconds, a double so that adding small rates stays accurate in long
    // sessions.
    double due;
    float rate;  // 0 for a single call
    uint64_t order;
    bool cancelled = false;
};

// The engine pointer marks whose calls these are; queries and cancels do nothing when it is not
// the running engine.
struct Calls {
    Engine* engine = nullptr;
    std::vector<std::shared_ptr<PendingCall>> pending;
    uint64_t nextOrder = 0;
};

Calls& State() {
    static Calls calls;
    return calls;
}

void RunDue() {
    Calls& s = State();
    // Delays arrive as floats: a call due within a few microseconds of now is due now.
    double now = Time::timeAsDouble() + 1e-5;
    // Fixed before any method runs, so a call scheduled by one of them waits for the next step
    // even with a zero delay.
    std::vector<std::shared_ptr<PendingCall>> due;
    for (auto& call : s.pending)
        if (call->due <= now) due.push_back(call);
    // Equal due times fall back to scheduling order, since std::sort alone does not keep the order
    // of equals.
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
    for (auto& call : due) {
        // An earlier call in this same step may have cancelled this one or destroyed its target.
        if (call->cancelled) continue;
        if (!call->target) {
            call->cancelled = true;
            continue;
        }
        // Updated before the method runs: a single call no longer counts as pending inside its own
        // method, and a repeating one can cancel itself there. The rate is added to the old due
        // time, so no drift builds up. Due at 2.0 with rate 0.5 and now at 3.2, it runs once and
        // becomes due at 2.5, catching up one run per step.
        if (call->rate > 0) {
            call->due += call->rate;
        } else {
            call->cancelled = true;
        }
        const TypeInfo::Method* method = call->type->FindMethod(call->method);
        Ref<Behaviour> target = call->target;
        if (method) CallGuarded([&] { method->call(*target); });
    }
    std::erase_if(s.pending, [](auto& call) { return call->cancelled; });
}

Calls& ForCurrentEngine() {
    RegisterCallsTypes();
    Engine& engine = Engine::Instance();
    Calls& s = State();
    // The first call on a new engine discards what an earlier one left and attaches the hooks;
    // later calls skip this, so RunDue is hooked once per engine.
    if (s.engine != &engine) {
        s = Calls{};
        s.engine = &engine;
        engine.AddFrameHook(FrameSlot::Resumptions, RunDue);
        engine.AddObjectDestroyedListener([](Object& object) {
            for (auto& call : State().pending)
                if (call->target.get() == &object) call->cancelled = true;
            std::erase_if(State().pending, [](auto& call) { return call->cancelled; });
        });
    }
    return s;
}

// The method is checked before the engine is touched, so a wrong name only logs. A destroyed
// behaviour throws instead.
void Schedule(Behaviour& behaviour, std::string_view method, float delay, float rate, const char* what) {
    behaviour.ThrowIfDestroyed();
    const TypeInfo* type = TypeRegistry::FindFor(behaviour);
    if (!type || !type->FindMethod(method)) {
        Log::Error(std::string(what) + ": " + TypeRegistry::NameOf(typeid(behaviour)) + " has no registered method '" +
                   std::string(method) + "'; nothing was scheduled.");
        return;
    }
    Calls& s = ForCurrentEngine();
    auto call = std::make_shared<PendingCall>();
    call->target = Ref<Behaviour>(&behaviour);
    call->method = std::string(method);
    call->type = type;
    // A negative delay counts as zero, so it cannot jump ahead of calls that were already due.
    call->due = Time::timeAsDouble() + std::max(0.0f, delay);
    call->rate = rate;
    call->order = s.nextOrder++;
    s.pending.push_back(std::move(call));
}

// Skips entries whose target is destroyed, even if they have not been erased yet.
template <class Match>
bool AnyPending(const Behaviour& behaviour, Match match) {
    Calls& s = State();
    if (s.engine != Engine::TryInstance()) return false;
    for (auto& call : s.pending)
        if (!call->cancelled && call->target.get() == &behaviour && call->target && match(*call)) return true;
    return false;
}

// Flags first and erases second, so a cancel made from inside a running call also stops later
// calls of the same step.
template <class Match>
void CancelWhere(const Behaviour& behaviour, Match match) {
    Calls& s = State();
    if (s.engine != Engine::TryInstance()) return;
    for (auto& call : s.pending)
        if (call->target.get() == &behaviour && match(*call)) call->cancelled = true;
    std::erase_if(s.pending, [](auto& call) { return call->cancelled; });
}

}  // namespace

void RegisterCallsTypes() {
    static const bool done = [] {
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine& engine) {
            // Compares engines so that one shutting down cannot wipe calls that belong to another.
            if (State().engine == &engine) State() = Calls{};
        });
        return true;
    }();
    (void)done;
}

void Invoke(Behaviour& behaviour, std::string_view method, float delaySeconds) {
    Schedule(behaviour, method, delaySeconds, 0.0f, "Invoke");
}

void InvokeRepeating(Behaviour& behaviour, std::string_view method, float delaySeconds, float repeatRate) {
    // The negated test also refuses NaN. Zero must not get through, because RunDue takes a rate of
    // 0 for a single call.
    if (!(repeatRate > 0.0f)) {
        Log::Error("InvokeRepeating: the repeat rate of '" + std::string(method) +
                   "' must be above zero; nothing was scheduled.");
        return;
    }
    Schedule(behaviour, method, delaySeconds, repeatRate, "InvokeRepeating");
}

void CancelInvoke(Behaviour& behaviour) {
    CancelWhere(behaviour, [](const PendingCall&) { return true; });
}

void CancelInvoke(Behaviour& behaviour, std::string_view method) {
    CancelWhere(behaviour, [&](const PendingCall& call) { return call.method == method; });
}

bool IsInvoking(const Behaviour& behaviour) {
    return AnyPending(behaviour, [](const PendingCall&) { return true; });
}

bool IsInvoking(const Behaviour& behaviour, std::string_view method) {
    return AnyPending(behaviour, [&](const PendingCall& call) { return call.method == method; });
}

}  // namespace platform

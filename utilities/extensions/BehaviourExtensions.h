#pragma once
// Delayed and repeating timers run as routines on a host behaviour, for code that wants an action
// later without writing a routine of its own, and a component's UI rectangle. A timer lives by the engine's rules for
// routines hosted by a behaviour: it ends when the host's routines are stopped, or when the host is disabled or
// destroyed.
//
// Decisions:
// - The first run comes one full delay after the start, never inside the call that starts the
//   timer; in repeating mode each delay is measured from the end of the previous run.
// - Scaled timers wait on scaled game time, the others on real (unscaled) time. Every wait, of
//   either kind, lasts at least one frame: a delay of 0 or less waits exactly one frame, so a
//   repeating timer can never run its action over and over without yielding.
// - A missing host (null or destroyed) starts nothing and returns an empty handle, without a log
//   line; a host that cannot run routines (disabled, or its object inactive) is refused by the
//   routine runner with its error line. A delay that is not a number raises
//   std::invalid_argument; an empty action is a contract violation too.
// - An exception from the action is logged and ends that timer.
#include <functional>

#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

struct BehaviourExtensions {
    using Action = std::function<void()>;

    static platform::RoutineHandle StartDelayTimer(platform::Behaviour* host, float delay, Action action) {
        return StartDelayTimer(host, delay, false, false, std::move(action));
    }
    static platform::RoutineHandle StartDelayTimer(platform::Behaviour* host, float delay, bool repeatable,
                                                   Action action) {
        return StartDelayTimer(host, delay, repeatable, false, std::move(action));
    }
    static platform::RoutineHandle StartDelayTimer(platform::Behaviour* host, float delay, bool repeatable,
                                                   bool ignoreTimeScale, Action action);
    // Stops the timer on the host (when the host still exists) and clears the handle; nothing for
    // a cleared handle.
    static void StopDelayTimer(platform::Behaviour* host, platform::RoutineHandle& handle);
    // The component's transform as a UI rectangle, or null when it is not one.
    static platform::ui::RectTransform* UiRect(const platform::Component& component) {
        const platform::SceneObject* owner = component.ownerOrNull();
        return owner ? platform::ui::RectTransform::Of(*owner) : nullptr;
    }
};

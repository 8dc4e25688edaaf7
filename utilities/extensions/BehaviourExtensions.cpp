/*
 * Runs timers as a coroutine that waits, then calls the action, once or in a loop; the returned
 * handle is what StopDelayTimer needs to end it.
 */
#include "utilities/extensions/BehaviourExtensions.h"

#include <cmath>
#include <stdexcept>

namespace {

// Takes the action by value because the coroutine outlives the call that starts it.
platform::Routine DelayTimerRoutine(float delay, bool repeatable, bool ignoreTimeScale,
                                    BehaviourExtensions::Action action) {
    do {
        if (ignoreTimeScale) {
            co_yield platform::WaitForSecondsRealtime(delay);
        } else {
            co_yield platform::WaitForSeconds(delay);
        }
        action();
    } while (repeatable);
}

}  // namespace

platform::RoutineHandle BehaviourExtensions::StartDelayTimer(platform::Behaviour* host, float delay, bool repeatable,
                                                             bool ignoreTimeScale, Action action) {
    // Arguments are checked before the host, so a bad one throws even when the host is missing.
    if (std::isnan(delay)) throw std::invalid_argument("A timer's delay is not a number");
    if (!action) throw std::invalid_argument("The timer's action is missing");
    if (!host || !host->IsAlive()) return {};
    return platform::StartRoutine(*host, DelayTimerRoutine(delay, repeatable, ignoreTimeScale, std::move(action)));
}

void BehaviourExtensions::StopDelayTimer(platform::Behaviour* host, platform::RoutineHandle& handle) {
    if (!handle) return;
    if (host && host->IsAlive()) platform::StopRoutine(*host, handle);
    // Cleared even when the host is gone, which makes a second stop harmless.
    handle = {};
}

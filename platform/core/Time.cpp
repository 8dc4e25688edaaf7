/*
 * Serves the clock from one static state: delta and elapsed time switch to their fixed-step values
 * while inPhysicsStep is set.
 */
#include "platform/core/Time.h"

#include <stdexcept>

namespace platform {

Time::State Time::s;

float Time::deltaTime() {
    return s.inPhysicsStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::time() {
    return static_cast<float>(s.inPhysicsStep ? s.fixedTime : s.time);
}

void Time::SetFixedDeltaTime(float value) {
    // The negated test also rejects NaN, for which value > 0 is false.
    if (!(value > 0.0f)) throw std::invalid_argument("The fixed step must be positive");
    s.fixedDeltaTime = value;
}

void Time::SetTimeScale(float value) {
    if (!(value >= 0.0f)) throw std::invalid_argument("The time scale must be zero or positive");
    s.timeScale = value;
}

}  // namespace platform

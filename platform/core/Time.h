#pragma once
// Frame time. `deltaTime` is scaled; inside the physics step it reads the fixed step and `time`
// reads the fixed-step clock. Measured wall-clock frames are capped at `maximumDeltaTime`
// (0.333 s); deltas given by the test host or --fixed-dt are used as given.
// `smoothDeltaTime` is an exponential average of the scaled delta: s += 0.2 * (dt - s).
// Only the engine writes these, except timeScale and fixedDeltaTime.
#include <cstdint>

namespace platform {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float smoothDeltaTime() { return s.smoothDeltaTime; }
    static float time();
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double timeAsDouble() { return s.time; }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float fixedTime() { return static_cast<float>(s.fixedTime); }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float value);
    static float realtimeSinceStartup() { return static_cast<float>(s.realtimeSinceStartup); }
    static double realtimeSinceStartupAsDouble() { return s.realtimeSinceStartup; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float value);
    static int frameCount() { return s.frameCount; }
    static bool inPhysicsStep() { return s.inPhysicsStep; }
    static constexpr float maximumDeltaTime = 0.333f;
    static constexpr int maximumPhysicsStepsPerFrame = 16;

private:
    friend class Engine;
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float smoothDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        float fixedDeltaTime = 0.02f;
        double realtimeSinceStartup = 0;
        float timeScale = 1;
        int frameCount = 0;
        bool inPhysicsStep = false;
    };
    static State s;
};

}  // namespace platform

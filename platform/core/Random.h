#pragma once
// The engine's single random generator (xorshift128). Integer ranges include the lower and
// exclude the upper bound (an empty range returns the lower bound); float ranges include both.
// Seed with InitState for repeatable runs; tests may also script the next draws.
#include <cstdint>
#include <deque>

#include "platform/math/Math.h"

namespace platform {

class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max) for integers; max <= min returns min.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats (either order).
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t NextUInt();

    // Test hook: the next float draws (value() and float Range) and integer draws return these
    // values in order before the generator is used again.
    static void ScriptFloats(std::initializer_list<float> values);
    static void ScriptInts(std::initializer_list<int> values);
    static void ClearScript();

private:
    static float NextFloat01();
};

}  // namespace platform

#pragma once
// Scalar maths shared by the whole engine: constants, rounding, interpolation, angle helpers,
// damping and noise, all in single-precision float with angles in degrees unless a name says
// radians.
//
// Decisions:
// - Round and RoundToInt round half to even (0.5 -> 0, 1.5 -> 2, -0.5 -> -0), whatever the
//   floating-point rounding mode.
// - The ...ToInt conversions saturate at the int range and map NaN to 0 instead of invoking
//   undefined behaviour.
// - Sign(0) is 1. InverseLerp(a, a, v) is 0. Repeat and PingPong return 0 for a length <= 0.
// - Min and Max over an empty list return 0.
// - Approximately compares with a relative tolerance of 1e-6 and an absolute floor of 8 * Epsilon.
// - SmoothDamp is the critically damped spring used by cameras and UI: a fixed polynomial
//   approximation of exp(-omega * dt) that never overshoots the target. Its time step is always
//   passed in; this library has no clock.
// - PerlinNoise is deterministic 2D gradient noise in [0, 1], equal to 0.5 on integer lattice
//   points; non-finite input gives 0.5.
#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive (denormal) float.
    static constexpr float Epsilon = 1.401298e-45f;

    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    // Throws std::overflow_error for INT_MIN, whose absolute value is not an int.
    static int Abs(int value) {
        if (value == INT_MIN) throw std::overflow_error("Mathf::Abs: INT_MIN has no int absolute value");
        return value < 0 ? -value : value;
    }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Min(std::initializer_list<float> values) { return values.size() == 0 ? 0.0f : std::min(values); }
    static int Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Max(std::initializer_list<float> values) { return values.size() == 0 ? 0.0f : std::max(values); }
    static int Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Round(float f) {
        const float lower = std::floor(f);
        const float fraction = f - lower;
        if (fraction < 0.5f) return lower;
        if (fraction > 0.5f) return lower + 1.0f;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
    static int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
    static int RoundToInt(float f) { return SaturateToInt(Round(f)); }
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Interpolates along the shorter way round the circle; t is clamped to [0, 1].
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float InverseLerp(float a, float b, float value) {
        if (a == b) return 0.0f;
        return Clamp01((value - a) / (b - a));
    }
    // Moves by at most maxDelta; a negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // The shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Wraps t into [0, length]; length itself can come back through float rounding of tiny negatives.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Bounces t between 0 and length.
    static float PingPong(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        return length - std::fabs(Repeat(t, length * 2.0f) - length);
    }
    // Hermite interpolation between from and to; t is clamped to [0, 1].
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // 0 and negative values are not powers of two.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value (1 for value <= 1). Throws std::out_of_range above 2^30.
    static int NextPowerOfTwo(int value);
    // The nearest power of two (the larger one on a tie, 1 for value <= 1). Throws std::out_of_range
    // when the nearest power of two is 2^31.
    static int ClosestPowerOfTwo(int value);

    static float PerlinNoise(float x, float y);

    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Moves current towards target over roughly smoothTime seconds, at most maxSpeed units per
    // second (pass Infinity for no limit), advancing currentVelocity. Never passes the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // SmoothDamp for angles in degrees, going the shorter way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

private:
    static int SaturateToInt(float f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483648.0f) return INT_MAX;
        if (f <= -2147483648.0f) return INT_MIN;
        return static_cast<int>(f);
    }
};

}  // namespace platform

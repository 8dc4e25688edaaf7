/*
 * Computes eased progress from linear progress with one closed formula per ease. EvaluateEase
 * selects the formula and resolves NaN parameters to defaults, directly or through the helpers for
 * the elastic and flash shapes. Several eases are built from others: the bounce family reflects
 * and rescales one curve, and the flash family feeds differently eased progress into one shape.
 * There is no shared state, so a result depends on the arguments alone.
 */
#include "platform/tween/Ease.h"

#include <algorithm>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;

float Pow2(float x) {
    return x * x;
}

// Four parabolas with the same steepness, each moved so that it touches 1 at both ends of its
// range. The second has its low point of 0.75 at t = 1.5 / 2.75 and is back at 1 when t = 2 /
// 2.75. The offsets and limits belong together; changing one alone makes the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct ElasticShape {
    float amplitude;
    float period;
    float shift;
};

// Resolves the parameters for the three elastic eases. The shift is chosen so that amplitude *
// sin(2 * pi * shift / period) is 1, which makes the unclamped curve meet its end value. For
// amplitude 2 and period 0.3, asin(0.5) is pi / 6 and the shift is 0.025.
ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    // Written as a negation so that NaN, which fails every comparison, takes the default too.
    if (!(period > 0.0f)) period = defaultPeriod;
    // Below 1 the quotient 1 / amplitude would exceed 1 and asin would return NaN. A quarter
    // period is what the general formula gives for amplitude 1.
    if (std::isnan(amplitude) || amplitude < 1.0f) return {1.0f, period, period / 4.0f};
    return {amplitude, period, period / (2.0f * kPi) * std::asin(1.0f / amplitude)};
}

float InElastic(float t, const ElasticShape& e) {
    // The exact ends are returned directly because the decaying wave leaves a residue there: 2^-10
    // is about 0.001, not 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    t -= 1.0f;
    return -(e.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - e.shift) * 2.0f * kPi / e.period));
}

float OutElastic(float t, const ElasticShape& e) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - e.shift) * 2.0f * kPi / e.period) + 1.0f;
}

float InOutElastic(float t, const ElasticShape& e) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Maps 0..1 to -1..1, so the growing half is negative and the fading half positive. At the
    // middle the wave is -1 / amplitude, and both branches give 0.5.
    t = t * 2.0f - 1.0f;
    const float wave = std::sin((t - e.shift) * 2.0f * kPi / e.period);
    if (t < 0.0f) return -0.5f * e.amplitude * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * e.amplitude * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - Pow2(-2.0f * t + 2.0f) / 2.0f;
}

// Expects u already eased by the caller. With amplitude 2 and no decay, the value is 1 at u = 1/3,
// 0 at u = 2/3 and 1 at u = 1; a period of 0.5 lifts the dip at 2/3 to 1/3.
float FlashShape(float u, float amplitude, float period) {
    const float rounded = std::isnan(amplitude) ? 1.0f : std::round(amplitude);
    // At least one flash keeps the sine factor at 1 or more, so u = 1 always lands on a peak.
    const float flashes = std::max(1.0f, rounded);
    const float decay = std::isnan(period) ? 0.0f : std::clamp(period, 0.0f, 1.0f);
    const float f = std::fabs(std::sin((2.0f * flashes - 1.0f) * kHalfPi * u));
    return 1.0f - (1.0f - f) * (1.0f - decay * u);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float amplitude, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return Pow2(t * t);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Pow2(t * t) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            // Without the special case the curve would start at 2^-10 instead of 0; OutExpo and
            // InOutExpo guard their ends for the same reason.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // Rounding, or a t slightly outside 0..1, can push the radicand below zero, and the
            // square root would then be NaN; the other circular eases clamp likewise.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - Pow2(t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - Pow2(2.0f * t)))) / 2.0f
                            : (std::sqrt(std::max(0.0f, 1.0f - Pow2(-2.0f * t + 2.0f))) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return InElastic(t, Elastic(amplitude, period, 0.3f));
        case Ease::OutElastic:
            return OutElastic(t, Elastic(amplitude, period, 0.3f));
        case Ease::InOutElastic:
            return InOutElastic(t, Elastic(amplitude, period, 0.45f));
        case Ease::InBack: {
            const float s = std::isnan(amplitude) ? kDefaultBackOvershoot : amplitude;
            // The two terms differ by exactly 1 at t = 1 whatever s is. With the default overshoot
            // the curve dips to about -0.1 near t = 0.42; an amplitude of 0 leaves a plain cubic.
            return (s + 1.0f) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            const float s = std::isnan(amplitude) ? kDefaultBackOvershoot : amplitude;
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // The factor is applied to a caller's amplitude as well as to the default, which
            // becomes about 2.595.
            const float s = (std::isnan(amplitude) ? kDefaultBackOvershoot : amplitude) * 1.525f;
            if (t < 0.5f) return Pow2(2.0f * t) * ((s + 1.0f) * 2.0f * t - s) / 2.0f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a complete bounce at double speed and half height; at t = 0.5 the
            // second branch gives (1 + 0) / 2 = 0.5, where the first one ends.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return FlashShape(t, amplitude, period);
        case Ease::InFlash:
            return FlashShape(t * t, amplitude, period);
        case Ease::OutFlash:
            return FlashShape(1.0f - (1.0f - t) * (1.0f - t), amplitude, period);
        case Ease::InOutFlash:
            return FlashShape(InOutQuad(t), amplitude, period);
    }
    // Reached only for a value that is no enumerator, which then behaves as linear.
    return t;
}

}  // namespace platform

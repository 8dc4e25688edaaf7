/*
 * Checks EvaluateEase against closed formulas computed in double precision. One table samples the
 * classic eases at points inside their branches, and a loop over the enum checks that each ease
 * starts at 0 and ends at 1. The remaining tests cover the two optional parameters, which mean
 * overshoot for the back eases, amplitude and period for the elastic ones, and flash count and
 * decay for the flash ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The reference forms of the standard equations, written independently of the engine's.
double OutBounceReference(double x) {
    // Since d * d = 7.5625 = n, the first parabola reaches exactly 1 at x = 1 / d. The later arcs
    // are centred on 1.5, 2.25 and 2.625 over d, and their floors make them meet at 1 too: the
    // second has half width 0.5 / d, which gives 0.25 + 0.75.
    const double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

TEST(Ease, ClassicEasesMatchTheStandardEquations) {
    // c3 = c1 + 1 makes the back ease end at c3 - c1 = 1. c2 is the larger overshoot used by the
    // two halves of InOutBack. c4 and c5 are the angular factors of the elastic sines; with x * 10
    // inside the sine, c4 gives a period of 0.3.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    // Each row holds the formula for the branch that x falls in, not for the whole ease, so the
    // InOut eases need one row below 0.5 and one above. A row moved across 0.5 needs the other
    // half's formula.
    struct Case {
        Ease ease;
        double x;
        std::function<double(double)> expected;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3, [](double x) { return x; }},
        {Ease::InSine, 0.3, [](double x) { return 1 - std::cos(x * kPi / 2); }},
        {Ease::OutSine, 0.3, [](double x) { return std::sin(x * kPi / 2); }},
        {Ease::InOutSine, 0.3, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
        {Ease::InQuad, 0.4, [](double x) { return x * x; }},
        {Ease::OutQuad, 0.4, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, 0.25, [](double x) { return 2 * x * x; }},
        {Ease::InOutQuad, 0.75, [](double x) { return 1 - std::pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, 0.6, [](double x) { return x * x * x; }},
        {Ease::OutCubic, 0.6, [](double x) { return 1 - std::pow(1 - x, 3); }},
        {Ease::InOutCubic, 0.3, [](double x) { return 4 * x * x * x; }},
        {Ease::InOutCubic, 0.8, [](double x) { return 1 - std::pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, 0.6, [](double x) { return std::pow(x, 4); }},
        {Ease::OutQuart, 0.6, [](double x) { return 1 - std::pow(1 - x, 4); }},
        {Ease::InOutQuart, 0.3, [](double x) { return 8 * std::pow(x, 4); }},
        {Ease::InOutQuart, 0.7, [](double x) { return 1 - std::pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, 0.6, [](double x) { return std::pow(x, 5); }},
        {Ease::OutQuint, 0.6, [](double x) { return 1 - std::pow(1 - x, 5); }},
        {Ease::InOutQuint, 0.3, [](double x) { return 16 * std::pow(x, 5); }},
        {Ease::InOutQuint, 0.7, [](double x) { return 1 - std::pow(-2 * x + 2, 5) / 2; }},
        {Ease::InExpo, 0.6, [](double x) { return std::pow(2, 10 * x - 10); }},
        {Ease::OutExpo, 0.6, [](double x) { return 1 - std::pow(2, -10 * x); }},
        {Ease::InOutExpo, 0.3, [](double x) { return std::pow(2, 20 * x - 10) / 2; }},
        {Ease::InOutExpo, 0.7, [](double x) { return (2 - std::pow(2, -20 * x + 10)) / 2; }},
        {Ease::InCirc, 0.6, [](double x) { return 1 - std::sqrt(1 - x * x); }},
        {Ease::OutCirc, 0.6, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        {Ease::InOutCirc, 0.3, [](double x) { return (1 - std::sqrt(1 - 4 * x * x)) / 2; }},
        {Ease::InOutCirc, 0.7, [](double x) { return (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2; }},
        {Ease::InBack, 0.4, [&](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::OutBack, 0.4, [&](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
        {Ease::InOutBack, 0.3, [&](double x) { return std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2) / 2; }},
        {Ease::InOutBack, 0.7,
         [&](double x) { return (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2; }},
        {Ease::InElastic, 0.7, [&](double x) { return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); }},
        {Ease::OutElastic, 0.3, [&](double x) { return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; }},
        {Ease::InOutElastic, 0.3,
         [&](double x) { return -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2; }},
        {Ease::InOutElastic, 0.7,
         [&](double x) { return std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5) / 2 + 1; }},
        {Ease::OutBounce, 0.2, OutBounceReference},
        {Ease::OutBounce, 0.5, OutBounceReference},
        {Ease::OutBounce, 0.8, OutBounceReference},
        {Ease::OutBounce, 0.95, OutBounceReference},
        {Ease::InBounce, 0.3, [](double x) { return 1 - OutBounceReference(1 - x); }},
        {Ease::InOutBounce, 0.3, [](double x) { return (1 - OutBounceReference(1 - 2 * x)) / 2; }},
        {Ease::InOutBounce, 0.7, [](double x) { return (1 + OutBounceReference(2 * x - 1)) / 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.x);
        // The ease gets x rounded to float while the reference keeps the double, so the tolerance
        // has to cover that rounding as well as the float arithmetic.
        EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(c.x)), c.expected(c.x), 2e-6);
    }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enumerators from Linear to InOutFlash being consecutive; a new ease
    // placed between them is covered without further work.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6);
        // The end points must also hold with parameters set. For the flash eases the count of 3
        // still finishes on a flash, and a decay of 0.5 must not pull the last value away from 1.
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f, 3.0f, 0.5f), 0.0f, 1e-6);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f, 3.0f, 0.5f), 1.0f, 1e-6);
    }
}

TEST(Ease, ParametersShapeBackAndElastic) {
    // Without overshoot the back ease is a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6);
    // With overshoot 3 the cubic factor is 3 + 1 = 4. At x = 0.5, x - 1 is -0.5, its cube -0.125
    // and its square 0.25, so the result is 1 - 0.5 + 0.75 = 1.25, beyond the end value.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), 1.0f + 4.0f * -0.125f + 3.0f * 0.25f, 1e-6);
    // Amplitude 2, period 0.4: s = p / (2 pi) * asin(1 / a).
    const double a = 2, p = 0.4, s = p / (2 * kPi) * std::asin(1 / a), x = 0.3;
    // Here s is 0.4 / (2 pi) * pi / 6, about 0.0333. The sine's argument becomes 4 pi / 3, so the
    // value is 2 * 0.125 * -0.866 + 1, about 0.783.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.3f, 2.0f, 0.4f),
                a * std::pow(2, -10 * x) * std::sin((x - s) * 2 * kPi / p) + 1, 2e-6);
    // An amplitude below 1 counts as 1 and a period <= 0 takes the default.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.3f, 0.5f, 0.0f), EvaluateEase(Ease::OutElastic, 0.3f));
}

TEST(Ease, FlashReachesTheEndAmplitudeTimes) {
    // One flash by default: a sine-shaped rise.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f), std::sin(kPi / 4), 1e-6);
    // The InOut warp gives u = 2 * 0.25 * 0.25 = 0.125 in the first half, and the default single
    // flash then takes the sine of a quarter turn times u.
    EXPECT_NEAR(EvaluateEase(Ease::InOutFlash, 0.25f), std::sin(kPi / 2 * 0.125), 1e-6);
    // Three flashes: at the end at u = 0.2, 0.6 and 1, back at the start at 0.4 and 0.8.
    struct Case {
        float t;
        float expected;
    };
    // Three flashes mean three rises and two returns, five equal parts of 0.2 each, so the samples
    // sit exactly on the turning points.
    for (const Case& c : std::vector<Case>{{0.2f, 1}, {0.4f, 0}, {0.6f, 1}, {0.8f, 0}, {1.0f, 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(EvaluateEase(Ease::Flash, c.t, 3.0f), c.expected, 1e-5);
    }
    // The warped forms place the same flashes on u = t^2 and 1 - (1 - t)^2.
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, std::sqrt(0.4f), 3.0f), 0.0f, 1e-5);
    // t is chosen so that 1 - (1 - t)^2 = 1 - 0.6 = 0.4, the first return to the start. The
    // InFlash line above reaches the same u through the square of the root of 0.4.
    EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 1.0f - std::sqrt(0.6f), 3.0f), 0.0f, 1e-5);
    // Decay 1: the returns get shallower towards the end; the one at u = 0.4 stops at 0.4, the one at 0.8 at 0.8.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f, 3.0f, 1.0f), 0.4f, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.8f, 3.0f, 1.0f), 0.8f, 1e-5);
}

}  // namespace

/*
 * Pins down the scalar helpers at the inputs where a plain formula goes wrong: ties, NaN,
 * infinities, integer limits, zero lengths and angle wrap-around. Most tests compare one call with
 * a known result. The SmoothDamp tests differ because the velocity is passed in and updated by
 * each call, so their steps depend on order. Noise has no table of expected values and is checked
 * by its properties instead.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace platform {
namespace {

TEST(MathfTest, RoundsHalfToEven) {
    struct Case {
        float value;
        float rounded;
    };
    // Ties go to the even neighbour on both sides of zero: 2.5 gives 2 but 3.5 gives 4. A result
    // of -0.0 for -0.5 would still compare equal to 0.
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},  {3.5f, 4.0f},  {-0.5f, 0.0f},
                          {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49f, 0.0f}, {0.51f, 1.0f}, {-3.7f, -4.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
    }
}

TEST(MathfTest, ToIntConversionsSaturateAndMapNanToZero) {
    // Floor and ceil must respect the sign; plain truncation would give 0 for the floor of -0.5.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // Casting a float outside the int range is undefined in C++, so these values have to be
    // limited before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfTest, Approximately) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The tolerance grows with the operands: a gap of 0.5 is accepted at 1e6, but 0.00001 is too
    // much at 1. Around zero only a tiny absolute gap remains, so 1e-45 passes and 1e-40 fails.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {0.0f, 0.0f, true},
        {0.0f, 1e-45f, true},       {0.0f, 1e-40f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false},    {-100.0f, -100.00005f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathfTest, DeltaAngleRepeatAndPingPongEdges) {
    struct Case {
        float current;
        float target;
        float delta;
    };
    // Results lie in (-180, 180], so a half turn is +180 from either direction and 181 becomes
    // -179. In the last case -1e-8 + 360 rounds to 360 in float, which must still come out as 0.
    const Case deltas[] = {{0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f}, {180.0f, 0.0f, 180.0f},
                           {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 540.0f, 180.0f},
                           {0.0f, 720.0f, 0.0f},    {1080.0f, 0.0f, 0.0f},   {0.0f, 181.0f, -179.0f},
                           {0.0f, -1e-8f, 0.0f}};
    for (const Case& c : deltas) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }

    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // The upper end is excluded, so a full length wraps to 0. A length of 0 gives 0 rather than
    // NaN.
    EXPECT_EQ(Mathf::Repeat(360.0f, 360.0f), 0.0f);
    EXPECT_EQ(Mathf::Repeat(-360.0f, 360.0f), 0.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);

    // The value bounces with period 2 * length = 4: 3 is reflected to 4 - 3 = 1, and -1 first
    // wraps to 3.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

TEST(MathfTest, InterpolationAndAngleSteps) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // The short way from 350 to 10 is +20, so halfway is 360. The result is not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends leave a zero-width range to divide by; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 exceeds the remaining 20, so the target is returned as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    // t * t * (3 - 2 * t) = 0.0625 * 2.5 = 0.15625, scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    // Zero counts as positive, even with its sign bit set.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // The list type is spelled out because empty braces give no element type. An empty list yields
    // 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // int has no positive counterpart for INT_MIN.
    EXPECT_THROW(Mathf::Abs(INT_MIN), std::overflow_error);
}

TEST(MathfTest, PowersOfTwo) {
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1 << 30));

    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1 << 30), 1 << 30);
    // The next power would be 2^31, one more than INT_MAX.
    EXPECT_THROW(Mathf::NextPowerOfTwo((1 << 30) + 1), std::out_of_range);

    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    // 6 is equally far from 4 and 8, and 12 from 8 and 16; ties go up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(12), 16);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo((1 << 30) + 5), 1 << 30);
    // 2^31 is the nearest power here and does not fit, while (1 << 30) + 5 can still go down.
    EXPECT_THROW(Mathf::ClosestPowerOfTwo(INT_MAX), std::out_of_range);
}

// omega = 2 / 0.05 = 40, x = omega * dt = 0.8, e = 1 / (1 + 0.8 + 0.48 * 0.64 + 0.235 * 0.512) = 1 / 2.22752.
// change = -10, temp = (0 + 40 * -10) * 0.02 = -8: velocity = 320 * e, result = 10 - 18 * e.
constexpr float kE = 1.0f / 2.22752f;

TEST(MathfTest, SmoothDampMatchesHandComputedSteps) {
    float velocity = 0.0f;
    // An infinite maxSpeed turns the speed limit off, leaving only the damping formula.
    float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.05f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(value, 10.0f - 18.0f * kE, 1e-5f);
    EXPECT_NEAR(velocity, 320.0f * kE, 1e-3f);

    // Second step from there: change = value - 10, temp = (velocity + 40 * change) * 0.02.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.05f, Mathf::Infinity, 0.02f);
    // From value 1.9193 and velocity 143.66, temp is about -3.591, so the result is 10 - 11.672 *
    // kE.
    EXPECT_NEAR(value, 4.760014f, 1e-4f);
    EXPECT_NEAR(velocity, 128.98427f, 1e-3f);
}

TEST(MathfTest, SmoothDampLimitsSpeedAndNeverOvershoots) {
    // maxSpeed 5 with smoothTime 1 clamps the change to 5: omega = 2, x = 0.2, e = 1 / 1.22108,
    // temp = -1, velocity = 2 * e, result = 5 - 6 * e.
    float velocity = 0.0f;
    float value = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 5.0f, 0.1f);
    EXPECT_NEAR(value, 5.0f - 6.0f / 1.22108f, 1e-5f);
    EXPECT_NEAR(velocity, 2.0f / 1.22108f, 1e-5f);

    // Without the guard this step would land on 12.48 with velocity 8.78.
    velocity = 50.0f;
    value = Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f);
    // Compared exactly, because the guard returns the target itself and stops the motion.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 0.0f;
    // With a zero time step, a velocity obtained by dividing by dt would be 0 / 0, which is NaN.
    value = Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampAngleGoesTheShortWayRound) {
    // 350 -> 10 is treated as 350 -> 370, the same step as 0 -> 20.
    float velocity = 0.0f;
    const float value = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.05f, Mathf::Infinity, 0.02f);
    // Twice the change of the 0 -> 10 step doubles both 18 and 320. The result, about 353.8, stays
    // relative to 370.
    EXPECT_NEAR(value, 370.0f - 36.0f * kE, 1e-4f);
    EXPECT_NEAR(velocity, 640.0f * kE, 1e-3f);
}

TEST(MathfTest, PerlinNoiseIsDeterministicBoundedGradientNoise) {
    // Gradient noise vanishes at whole-number coordinates, which is the middle of the 0..1 output
    // range.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.37f, 2.91f), Mathf::PerlinNoise(1.37f, 2.91f));
    std::set<float> values;
    // The walk runs from x = -20 to about 49 and from y = 5 to about -31, so it crosses zero on
    // both axes.
    for (int i = 0; i < 400; ++i) {
        const float x = -20.0f + i * 0.173f;
        const float y = 5.0f - i * 0.091f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f) << "not continuous at " << x << ", " << y;
        // Rounding to steps of 1/20 stops tiny differences from counting as variety.
        values.insert(std::round(n * 20.0f));
    }
    EXPECT_GT(values.size(), 5u) << "noise should vary across the plane";
    EXPECT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 0.0f), 0.5f);
}

}  // namespace
}  // namespace platform

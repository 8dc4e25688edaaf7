#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/tween/AnimationCurve.h"

using namespace platform;

namespace {

TEST(AnimationCurve, HermiteSegmentsUseTangentsScaledByTheGap) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        // Flat tangents: the smoothstep 3s^2 - 2s^3.
        {AnimationCurve{{0, 0}, {1, 1}}, 0.25f, 0.15625f},
        // Tangents equal to the chord's slope reproduce the straight line.
        {AnimationCurve{{0, 0, 0, 2}, {2, 4, 2, 0}}, 0.5f, 1.0f},
        // Gap 2, s = 0.5: 0.5*2 + 0.125*(1*2) + 0.5*2 - 0.125*(-1*2).
        {AnimationCurve{{1, 2, 0, 1}, {3, 2, -1, 0}}, 2.0f, 2.5f},
        // A non-finite tangent holds the first value until the next key.
        {AnimationCurve{{0, 1, 0, inf}, {1, 5}}, 0.99f, 1.0f},
        {AnimationCurve{{0, 1}, {1, 5, -inf, 0}}, 0.5f, 1.0f},
        // Three keys: the segment is found by time.
        {AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 0, 0, 0}}, 0.5f, 0.5f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cases[i].curve.Evaluate(cases[i].time), cases[i].expected, 1e-6);
    }
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    const AnimationCurve curve{{1, 3, 5, 5}, {2, 7, 5, 5}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(100), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 3);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ((AnimationCurve{{4, 9}}.Evaluate(0)), 9);
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
    AnimationCurve curve{{2, 20}, {0, 0}};
    EXPECT_FLOAT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve.AddKey({1, 10}), 1);
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    EXPECT_EQ(curve.AddKey({3, 30}), 3);
    ASSERT_EQ(curve.length(), 4);
    EXPECT_FLOAT_EQ(curve[1].value, 10);
    EXPECT_FLOAT_EQ(curve.startTime(), 0);
    EXPECT_FLOAT_EQ(curve.endTime(), 3);
    EXPECT_THROW(curve[4], std::out_of_range);
    EXPECT_THROW(curve[-1], std::out_of_range);
}

}  // namespace

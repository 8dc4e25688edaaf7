/*
 * Checks Vector2's angles, operators, text form and damping against values worked out by hand.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(Vector2Test, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    // Angle carries no sign, so opposite vectors give 180 whatever their order; the turning
    // direction comes from SignedAngle alone.
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 1), Vector2(-1, -1)), 180.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector2Test, BasicsAndToString) {
    EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(0.5f, 3).ToString(), "(0.50, 3.00)");
    EXPECT_EQ(2.0f * Vector2(1, 2) - Vector2(0, 1), Vector2(2, 3));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
    EXPECT_THROW(Vector2()[2], std::out_of_range);
}

TEST(Vector2Test, SmoothDampStopsAtTheTarget) {
    // At 50 units per second the step would overshoot the 0.1 still to go, so the value is held at
    // the target and the caller's velocity is zeroed.
    Vector2 velocity(0, 50);
    EXPECT_EQ(Vector2::SmoothDamp(Vector2(0, 9.9f), Vector2(0, 10), velocity, 0.3f, Mathf::Infinity, 0.1f),
              Vector2(0, 10));
    EXPECT_EQ(velocity, Vector2::zero());
}

}  // namespace
}  // namespace platform

/*
 * Checks Vector3's arithmetic, its geometric helpers and its conversions to the neighbouring
 * vector types. EXPECT_EQ goes through Vector3's own tolerant comparison, so the first test
 * underpins the others: if that tolerance grew, they would accept worse results without failing.
 * Single components and lengths are plain floats and get an explicit tolerance where rounding is
 * expected.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Vector4.h"
#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(Vector3Test, EqualityIsApproximate) {
    // Floats near 3 are about 2.4e-7 apart, so adding 1e-6 really changes z and the equality comes
    // from the tolerance.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3 + 1e-6f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3 + 1e-4f));
}

TEST(Vector3Test, IndexIsChecked) {
    Vector3 v(1, 2, 3);
    v[2] = 5;
    EXPECT_EQ(v.z, 5.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // The cast selects the const overload of the index operator, so both overloads have their
    // range check tested.
    EXPECT_THROW(static_cast<const Vector3&>(v)[-1], std::out_of_range);
}

TEST(Vector3Test, NormalizedAndToString) {
    EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    // A vector this short counts as having no direction and gives zero instead of being scaled up
    // to length 1.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    Vector3 v(0, 0, -2);
    v.Normalize();
    EXPECT_EQ(v, Vector3::back());
    EXPECT_EQ(Vector3(1.5f, -2.25f, 1234.567f).ToString(), "(1.50, -2.25, 1234.57)");
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3Test, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(2, 0, 0), Vector3(-1, 0, 0)), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Turning forward into right is a positive turn about up, as AngleAxis(90, up) does.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f);
}

TEST(Vector3Test, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The axis need not have unit length: the dot product 8 over the squared length 4 gives 2 *
    // (0, 2, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    // The factor 2 is clamped to 1, so Lerp does not run past its end point.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2), Vector3::one());
}

TEST(Vector3Test, SlerpTurnsDirectionAndInterpolatesLength) {
    const float h = std::sqrt(0.5f);
    // Direction and length are blended separately: half of the 90 degree turn gives (h, 0, h), and
    // halfway from 2 to 4 gives the length 3.
    EXPECT_EQ(Vector3::Slerp(Vector3(0, 0, 2), Vector3(4, 0, 0), 0.5f), Vector3(h, 0, h) * 3.0f);
    // Opposite directions leave the plane of the turn open, so only the length and the right angle
    // to forward are checked, not one particular vector.
    const Vector3 halfway = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(halfway.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::forward()), 0.0f, 1e-5f);
}

TEST(Vector3Test, RotateTowardsStepsInRadiansAndStopsWhenOpposite) {
    const float h = std::sqrt(0.5f);
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), Mathf::PI / 4, 0), Vector3(h, 0, h));
    // 10 radians exceed the quarter turn needed, so the direction arrives exactly, while the
    // length may grow by only 1, from 1 to 2.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3(5, 0, 0), 10, 1), Vector3(2, 0, 0));
    // A negative step turns away from the target and ends at the direction opposite to it.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), -10, 0), Vector3::left());
}

TEST(Vector3Test, SmoothDampUsesTheScalarFormulaAlongTheOffset) {
    Vector3 velocity;
    const Vector3 value =
        Vector3::SmoothDamp(Vector3::zero(), Vector3(0, 10, 0), velocity, 0.05f, Mathf::Infinity, 0.02f);
    // With omega = 2 / 0.05 = 40 and x = 40 * 0.02 = 0.8, the divisor is 1 + x + 0.48x² + 0.235x³
    // = 2.22752. The offset -10 and the term 40 * -10 * 0.02 = -8 add up to the -18.
    EXPECT_NEAR(value.y, 10.0f - 18.0f / 2.22752f, 1e-5f);
    EXPECT_NEAR(velocity.y, 320.0f / 2.22752f, 1e-3f);
    EXPECT_EQ(value.x, 0.0f);

    velocity = Vector3(50, 0, 0);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3(9.9f, 0, 0), Vector3(10, 0, 0), velocity, 0.3f, Mathf::Infinity, 0.1f),
              Vector3(10, 0, 0));
    EXPECT_EQ(velocity, Vector3::zero());
}

TEST(Vector3Test, ConvertsToAndFromVector2AndVector4) {
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo.z, 0.0f);
    const Vector2 two = Vector3(1, 2, 3);
    EXPECT_EQ(two, Vector2(1, 2));
    const Vector4 four = Vector3(1, 2, 3);
    EXPECT_EQ(four, Vector4(1, 2, 3, 0));
    const Vector3 three = Vector4(1, 2, 3, 4);
    EXPECT_EQ(three, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace platform

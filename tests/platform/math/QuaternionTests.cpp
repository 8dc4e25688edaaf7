/*
 * Fixes the rotation conventions, then checks conversion, look-at, inversion and interpolation
 * against them. Axes are left-handed, with y up and z forward, and a product applies its right
 * operand first. Since several angle triples or signs can describe one rotation, many tests rotate
 * known vectors or rely on the sign-tolerant quaternion equality instead of comparing components.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

// Vector3's == is too strict for rotated vectors; 1e-5 per component is float noise.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Comparing through DeltaAngle makes 359.9999 and 0 close, as they are on a circle. The range
// checks then require each reported angle to lie in [0, 360), which DeltaAngle alone would not
// notice.
void ExpectAnglesNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, tolerance)
            << "component " << i << ": " << actual[i] << " vs " << expected[i];
        EXPECT_GE(actual[i], 0.0f);
        EXPECT_LT(actual[i], 360.0f);
    }
}

TEST(QuaternionTest, PositiveTurnsFollowTheLeftHandRule) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // A zero axis gives no direction to turn about.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Roll turns up into left, then yaw 90 turns left into forward. In any other order up would
    // end elsewhere.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
    // Pitch tips forward to down, which yaw leaves alone. Yaw first would turn forward into right,
    // and pitch would then leave it there.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(Vector3(90, 0, 90)) * Vector3::right(), Vector3::forward());
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Reported pitch stays within 90 degrees of level, so steeper input is rewritten with yaw and
    // roll turned by 180: 200 becomes 180 - 200 = -20, shown as 340, and yaw 30 becomes 210. At
    // the poles roll joins yaw with opposite signs: 30 - 20 = 10 at x = 90, but 10 + 45 = 55 at x
    // = 270.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 400, -20}, {10, 40, 340}},
        {{-45, -135, -170}, {315, 225, 190}},
        {{100, 0, 0}, {80, 180, 180}},
        {{200, 30, 0}, {340, 210, 180}},
        {{89, 45, 10}, {89, 45, 10}},
        {{-89, 0, 30}, {271, 0, 30}},
        {{89.9f, 120, 250}, {89.9f, 120, 250}},
        // At x = +-90 yaw and roll share an axis: the whole turn is reported as yaw.
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 10, 45}, {270, 55, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString());
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 angles = q.eulerAngles();
        ExpectAnglesNear(angles, c.out, 2e-3f);
        // The angles may differ from the input, but they must rebuild the same rotation.
        EXPECT_EQ(Quaternion::Euler(angles), q);
    }
}

TEST(QuaternionTest, EulerAnglesReproduceTheRotationNearGimbalLock) {
    // The offsets approach the pole from both sides. Floats near 90 are about 0.0000076 apart, so
    // 0.00001 is roughly the last step that can be told from the pole itself.
    const float offsets[] = {0.1f, 0.01f, 0.001f, 0.0001f, 0.00001f, 0.0f};
    for (float pole : {90.0f, -90.0f}) {
        for (float offset : offsets) {
            for (float sign : {1.0f, -1.0f}) {
                const float x = pole + sign * offset;
                SCOPED_TRACE(x);
                const Quaternion q = Quaternion::Euler(x, 120, 250);
                const Quaternion back = Quaternion::Euler(q.eulerAngles());
                // Near the pole very different yaw and roll pairs describe almost the same
                // rotation, so the rotated axes are compared and not the angles.
                for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
                    ExpectNear(back * axis, q * axis, 2e-5f);
                }
            }
        }
    }
}

TEST(QuaternionTest, LookRotationYawForTheCompassDirections) {
    struct Case {
        Vector3 direction;
        float yaw;
    };
    // Yaw grows from +z towards +x. The diagonals are not unit length, so the direction's length
    // must not affect the result.
    const Case cases[] = {{{0, 0, 1}, 0},    {{1, 0, 1}, 45},    {{1, 0, 0}, 90},   {{1, 0, -1}, 135},
                          {{0, 0, -1}, 180}, {{-1, 0, -1}, 225}, {{-1, 0, 0}, 270}, {{-1, 0, 1}, 315}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction.ToString());
        const Quaternion q = Quaternion::LookRotation(c.direction);
        ExpectAnglesNear(q.eulerAngles(), Vector3(0, c.yaw, 0));
        ExpectNear(q * Vector3::forward(), c.direction.normalized());
    }
}

TEST(QuaternionTest, LookRotationUpAndDegenerateInput) {
    // The requested up is already perpendicular to forward, so it should be reached exactly.
    const Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::right());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Looking straight up or down leaves a vertical up hint parallel to the direction, so it
    // cannot fix the roll. Only the forward axis is checked.
    ExpectNear(Quaternion::LookRotation(Vector3(0, 3, 0)) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, FromToRotationAndInverse) {
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3(2, 0, 0)) * Vector3::forward(), Vector3::right());
    // Opposite vectors have a zero cross product, so the turn axis must be chosen some other way.
    // Only where forward lands is checked, since many half turns would do.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(), Vector3::back());
    const Vector3 v(1, 2, 3);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    // A zero quaternion has no inverse, and dividing by its squared length would produce NaN.
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::identity());
}

TEST(QuaternionTest, EqualityTreatsOppositeSignsAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    // One degree of roll must still count as different, which limits how loose the equality may
    // be.
    EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
}

TEST(QuaternionTest, InterpolationTakesTheShorterArc) {
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
    // Negating all four components keeps the rotation but puts it on the far side, where a direct
    // blend from identity would travel 270 degrees instead of 90.
    const Quaternion flipped(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), quarter, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), flipped, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), quarter, 2.0f), quarter);
    // Unclamped, t = 2 carries on past the target to 2 * 90 = 180 degrees, while Slerp stops at
    // the target.
    EXPECT_EQ(Quaternion::SlerpUnclamped(Quaternion::identity(), quarter, 2.0f),
              Quaternion::AngleAxis(180, Vector3::up()));
    // At the halfway point a normalised linear blend agrees with Slerp by symmetry; at other
    // fractions the two would differ slightly.
    EXPECT_EQ(Quaternion::Lerp(Quaternion::identity(), flipped, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), quarter), 90.0f, 1e-3f);
}

TEST(QuaternionTest, RotateTowardsStepsInDegrees) {
    const Quaternion target = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), target, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30.0f, 1e-3f);
    // A step longer than the remaining 90 degrees ends on the target without passing it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), target, 120), target);
    // A negative step turns away from the target and stops at the opposite rotation, 180 degrees
    // off, however large the step.
    const Quaternion away = Quaternion::RotateTowards(Quaternion::identity(), target, -1000);
    EXPECT_NEAR(Quaternion::Angle(away, target), 180.0f, 1e-2f);
}

TEST(QuaternionTest, ToAngleAxis) {
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(120, Vector3(2, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-4f);
    // The axis comes back with unit length even though (2, 2, 0) was passed in.
    ExpectNear(axis, Vector3(1, 1, 0).normalized());
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // Identity has no axis of its own, so a fixed unit axis is reported with the zero angle.
    EXPECT_EQ(axis, Vector3::right());
}

}  // namespace
}  // namespace platform

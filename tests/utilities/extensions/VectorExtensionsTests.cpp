/*
 * Pins down the vector helpers with small tables of inputs and expected results: component edits,
 * tolerant comparison, angles and rotations about z. Most of it needs no platform set-up; the
 * random test builds a TestHost because it draws from the platform's generator. Two angle
 * conventions occur, one in the x-y plane and one in the x-z plane, so the plane matters when
 * adding a row.
 */
#include "utilities/extensions/VectorExtensions.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

using platform::Vector2;
using platform::Vector3;

namespace {

TEST(VectorExtensionsTest, ComponentOperations) {
    Vector3 v(1, 2, 3);
    struct Case {
        Vector3 got, expected;
    };
    // Each row starts from the same v, and the later rows hold only because the helpers return a
    // changed copy and leave v as it was.
    for (auto [got, expected] : std::vector<Case>{{Vector3Extension::Get0YZ(v), {0, 2, 3}},
                                                  {Vector3Extension::GetX0Z(v), {1, 0, 3}},
                                                  {Vector3Extension::GetXY0(v), {1, 2, 0}},
                                                  {Vector3Extension::SetX(v, 9), {9, 2, 3}},
                                                  {Vector3Extension::SetY(v, 9), {1, 9, 3}},
                                                  {Vector3Extension::SetZ(v, 9), {1, 2, 9}},
                                                  {Vector3Extension::AddX(v, 1), {2, 2, 3}},
                                                  {Vector3Extension::AddY(v, 1), {1, 3, 3}},
                                                  {Vector3Extension::AddZ(v, -1), {1, 2, 2}}})
        EXPECT_EQ(got, expected);
    EXPECT_EQ(Vector3Extension::GetXZ(v), Vector2(1, 3));
    Vector2 w(1, 2);
    EXPECT_EQ(Vector2Extension::SetX(w, 5), Vector2(5, 2));
    EXPECT_EQ(Vector2Extension::SetY(w, 5), Vector2(1, 5));
    EXPECT_EQ(Vector2Extension::AddX(w, 1), Vector2(2, 2));
    EXPECT_EQ(Vector2Extension::AddY(w, 1), Vector2(1, 3));
}

TEST(VectorExtensionsTest, ApproximateEquality) {
    // The default tolerance accepts 0.001 and rejects 0.002, in either direction.
    EXPECT_TRUE(Vector3Extension::ApproxEq({0, 0, 0}, {0.001f, 0, 0}));
    EXPECT_FALSE(Vector3Extension::ApproxEq({0, 0, 0}, {0.002f, 0, 0}));
    EXPECT_FALSE(Vector3Extension::ApproxEq({0, 0, 0}, {0, 0, -0.002f}));
    // A difference equal to the tolerance still counts as equal.
    EXPECT_TRUE(Vector3Extension::ApproxEq({0, 0, 0}, {0, 0.5f, 0}, 0.5f));
    EXPECT_TRUE(Vector2Extension::ApproxEq({1, 1}, {1.1f, 0.9f}, 0.2f));
    EXPECT_FALSE(Vector2Extension::ApproxEq({1, 1}, {1, 1.3f}, 0.2f));
}

TEST(VectorExtensionsTest, Angles) {
    EXPECT_EQ(Vector3Extension::GetVectorFromAngle(90), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3Extension::GetVectorFromAngle(180), Vector3(-1, 0, 0));
    struct Heading {
        Vector3 v;
        float degrees;
    };
    // Headings are measured from +z towards +x, in the range from 0 up to 360: -x gives 270 rather
    // than -90. Height is ignored, so (0, 5, 0) gives 0, and so does a vector as short as 1e-6,
    // which would otherwise read as 90.
    for (auto [v, degrees] : std::vector<Heading>{
             {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{0, 0, 1}, 0}, {{-1, 0, 0}, 270}, {{0, 5, 0}, 0}, {{1e-6f, 0, 0}, 0}})
        EXPECT_NEAR(Vector3Extension::GetAngleFromVectorFloat(v), degrees, 1e-4f) << v.x << "," << v.z;

    struct Angle {
        Vector3 v;
        int full, half;
    };
    // Builds a unit vector in the x-y plane at the given angle from +x, for rows whose components
    // have no short form.
    auto at = [](float degrees) {
        float r = degrees * platform::Mathf::Deg2Rad;
        return Vector3(std::cos(r), std::sin(r), 0);
    };
    // Halves go to the even neighbour: 22.5 gives 22, 202.5 gives 202 and -157.5 gives -158.
    // Rounding comes after the wrap into the full circle, so -0.4 becomes 359.6 and then 360;
    // callers have to expect 360 as well as 0.
    for (auto [v, full, half] : std::vector<Angle>{{{0, -1, 0}, 270, -90},
                                                   {{1, 0, 0}, 0, 0},
                                                   {{-1, 0, 0}, 180, 180},
                                                   {{1, 0.414213538f, 0}, 22, 22},       // 22.5: half to even
                                                   {{-1, -0.414213538f, 0}, 202, -158},  // 202.5 and -157.5
                                                   {at(23.5f), 24, 24},
                                                   {at(-0.4f), 360, 0},  // 359.6 rounds up to 360
                                                   {{0, 0, 0}, 0, 0}}) {
        EXPECT_EQ(Vector3Extension::GetAngleFromVector(v), full) << v.x << "," << v.y;
        EXPECT_EQ(Vector3Extension::GetAngleFromVector180(v), half) << v.x << "," << v.y;
    }
}

TEST(VectorExtensionsTest, RotationsAboutZ) {
    EXPECT_EQ(Vector3Extension::ApplyRotationToVector({1, 0, 0}, 90.0f), Vector3(0, 1, 0));
    // A negative angle turns clockwise, and z passes through unchanged.
    EXPECT_EQ(Vector3Extension::ApplyRotationToVector({0, 1, 5}, -90.0f), Vector3(1, 0, 5));
    // By a direction: its heading in the x-z plane, here 90 degrees.
    EXPECT_EQ(Vector3Extension::ApplyRotationToVector(Vector3(1, 0, 0), Vector3(3, 0, 0)), Vector3(0, 1, 0));
}

TEST(VectorExtensionsTest, RandomInRangeDrawsFromTheEngineGenerator) {
    platform::testing::TestHost host;
    platform::Random::ScriptFloats({0.5f});  // the draw's fraction of the range
    // The pair is read as the two ends of a range: 1 + 0.5 * (2 - 1) = 1.5.
    EXPECT_EQ(Vector2Extension::RandomInRange({1, 2}), 1.5f);
    for (int i = 0; i < 20; ++i) {
        // The ends may come in either order; {3, 2} still draws between 2 and 3, both allowed.
        float r = Vector2Extension::RandomInRange({3, 2});
        EXPECT_TRUE(r >= 2 && r <= 3) << r;
    }
}

}  // namespace

/*
 * Builds rays and planes from directions of any length and checks distances along and across them.
 * A plane stores a unit normal and the negated distance of its point along that normal, so points
 * on the normal's side measure positive. Raycast writes enter even when it returns false.
 */
#include "platform/math/Plane.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(PlaneTest, RayIsNormalisedOnConstruction) {
    const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 0, 2));
}

TEST(PlaneTest, SignedDistanceAndRaycast) {
    const Plane ground(Vector3(0, 3, 0), Vector3(0, 2, 0));
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(7, 5, 1)), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(0, 1, 0)), -1.0f);

    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), enter));
    // Each unit along the normalised ray drops 1 / sqrt(2), so falling 3 takes 3 * sqrt(2).
    EXPECT_NEAR(enter, 3.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));
    // A hit behind the origin is a miss with negative enter; a parallel ray gives 0.
    EXPECT_FLOAT_EQ(enter, -3.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);

    Plane moved = ground;
    moved.SetNormalAndPosition(Vector3::down(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint(Vector3::zero()), 1.0f);
}

}  // namespace
}  // namespace platform

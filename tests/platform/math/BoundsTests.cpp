/*
 * Grows a box step by step and checks its corners, centre and size, then probes a second box
 * exactly on and just past its faces. The constructor takes a centre and a full size, whereas
 * extents holds half sizes.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(BoundsTest, EncapsulateAndExpand) {
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    // The box starts at -1..1. Only max x grows, to 3, so the centre moves to (-1 + 3) / 2 = 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    b.Expand(2);
    // Expand adds to the full size, not to each side: 4, 6.5, 2 becomes 6, 8.5, 4.
    EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
    b.Expand(Vector3(0, 0, 2));
    EXPECT_EQ(b.extents, Vector3(3, 4.25f, 3));
}

TEST(BoundsTest, ContainsIntersectsAndClosestPointIncludeTheBoundary) {
    const Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(2, 0, 1)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));
    // Both boxes meet at x = 2.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(3, 1, 1), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(3.1f, 1, 1), Vector3(2, 2, 2))));
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 1.5f, -3)), Vector3(2, 1.5f, 0));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace platform

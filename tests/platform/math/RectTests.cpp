/*
 * Fixes the edge rules of Rect: its minimum edges belong to it, its maximum edges do not, and a
 * shared edge is no overlap.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(RectTest, DerivedEdges) {
    const Rect r = Rect::MinMaxRect(1, 2, 4, 6);
    // MinMaxRect takes two corners, the constructor a position and a size: 4 - 1 and 6 - 2 give
    // the size (3, 4).
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_EQ(r.max(), Vector2(4, 6));
    EXPECT_EQ(r.size(), Vector2(3, 4));
    EXPECT_EQ(Rect(r.position(), r.size()), r);
}

TEST(RectTest, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 4.99f)));
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));
    EXPECT_FALSE(r.Contains(Vector2(2, 5)));
    EXPECT_FALSE(r.Contains(Vector2(-0.01f, 2)));
    // x = -5 lies between the edges 0 and -10, yet a negative width contains nothing there.
    EXPECT_FALSE(Rect(0, 0, -10, 5).Contains(Vector2(-5, 2)));
}

TEST(RectTest, OverlapsExcludesTouchingEdges) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 5, 5)));
}

}  // namespace
}  // namespace platform

/*
 * Covers the integer pair Int2: its arithmetic, bounds checks, text forms and random draws.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/TestHost.h"
#include "utilities/Int2.h"

namespace {

TEST(Int2Test, ArithmeticAndBounds) {
    EXPECT_EQ(Int2(3, 4).GetAmount(), 12);
    EXPECT_EQ(Int2(-3, 4).Abs(), Int2(3, 4));
    // Integer division drops the fraction towards zero, so -7 / 2 gives -3 and not -4.
    EXPECT_EQ(Int2(7, -7) / Int2(2, 2), Int2(3, -3));
    platform::Vector2 scaled = Int2(2, 3) * platform::Vector2(0.5f, 2);
    EXPECT_FLOAT_EQ(scaled.x, 1);
    EXPECT_FLOAT_EQ(scaled.y, 6);
    EXPECT_EQ(Int2(1, 2) * 3, Int2(3, 6));
    EXPECT_EQ(-Int2(1, -2), Int2(-1, 2));
    EXPECT_EQ(Int2(INT_MAX, 0) + Int2::right(), Int2(INT_MIN, 0));  // wraps
    EXPECT_THROW(Int2(1, 1) / Int2(0, 1), std::domain_error);

    // Bounds are exclusive: with (5, 2), x may reach 4 and y may reach 1, and negatives are
    // outside.
    Int2 bounds(5, 2);
    EXPECT_TRUE(Int2(4, 1).CheckIfInBounds(bounds));
    EXPECT_FALSE(Int2(4, 2).CheckIfInBounds(bounds));
    EXPECT_FALSE(Int2(-1, 0).CheckIfInBounds(bounds));
    // For a grid, x is checked against the 5 outer rows and y against the 2 inner places.
    std::vector<std::vector<int>> grid(5, std::vector<int>(2));
    EXPECT_TRUE(Int2(4, 1).CheckIfInBounds(grid));
    EXPECT_FALSE(Int2(4, 2).CheckIfInBounds(grid));
}

TEST(Int2Test, Texts) {
    EXPECT_EQ(Int2(1, 2).ToStringRaw(), "(1:2)");
    EXPECT_EQ(Int2(1, 2).ToString(), "(<color=red><b>1</b></color>:<color=#00db03><b>2</b></color>)");
}

TEST(Int2Test, RandomDrawsXThenY) {
    platform::testing::TestHost host;
    // The first scripted number becomes x and the second y; swapped, the result would be (1, 3).
    platform::Random::ScriptInts({3, 1});
    EXPECT_EQ(Int2(5, 2).GetRandom(), Int2(3, 1));
}

}  // namespace

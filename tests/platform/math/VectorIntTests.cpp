/*
 * Fixes what integer vectors do where plain int arithmetic would overflow or be undefined, and how
 * float vectors are rounded into them.
 */
#include "platform/math/VectorInt.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/MathPrinters.h"

namespace platform {
namespace {

TEST(VectorIntTest, ArithmeticWrapsAndDivisionByZeroThrows) {
    EXPECT_EQ(Vector2Int(INT_MAX, 0) + Vector2Int::one(), Vector2Int(INT_MIN, 1));
    EXPECT_EQ(-Vector3Int(INT_MIN, 1, 0), Vector3Int(INT_MIN, -1, 0));
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    // The true quotient 2147483648 does not fit in an int, so it wraps back to INT_MIN.
    EXPECT_EQ(Vector2Int(INT_MIN, 4) / -1, Vector2Int(INT_MIN, -4));
    EXPECT_THROW(Vector3Int(1, 2, 3) / 0, std::domain_error);
}

TEST(VectorIntTest, ConversionsAndRounding) {
    const Vector3 v = Vector3Int(1, -2, 3);
    EXPECT_EQ(v, Vector3(1, -2, 3));
    // Halves go to the even neighbour: 2.5 becomes 2, not 3, and -0.5 becomes 0.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, -0.5f)), Vector2Int(2, 0));
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(-0.5f, 1.9f, 0)), Vector3Int(-1, 1, 0));
    EXPECT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector3Int(1, -2, 3).ToString(), "(1, -2, 3)");
    EXPECT_THROW(Vector2Int()[2], std::out_of_range);
}

}  // namespace
}  // namespace platform

/*
 * Evaluates Hermite curves at chosen times and compares the results with values worked out by
 * hand. The table covers missing keys, times outside the keys, tangents that are not finite, and
 * two keys at the same time, which form a jump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/math/HermiteCurve.h"

using namespace platform;

namespace {

// The trailing fields default to zero, so {2, 9} is a key at time 2 with value 9 and flat
// tangents.
struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};
using Keys = std::vector<Key>;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(HermiteCurve, EdgeCases) {
    struct Case {
        const char* name;
        Keys keys;
        float time;
        float expected;
    };
    // Flat tangents at 0.25 give 3 * 0.0625 - 2 * 0.015625 = 0.15625. With a gap of 2, tangents 1
    // and -1 are doubled, and each adds 0.125 * 2 at the midpoint: 2 + 0.25 + 0.25 = 2.5.
    const std::vector<Case> cases = {
        {"no keys give zero", {}, 3, 0},
        {"no keys at a NaN time", {}, kNaN, 0},
        {"one key holds before it", {{2, 9}}, 0, 9},
        {"one key on it", {{2, 9}}, 2, 9},
        {"one key holds after it", {{2, 9}}, 5, 9},
        {"flat tangents: the smooth step", {{0, 0}, {1, 1}}, 0.25f, 0.15625f},
        {"tangents scale by the gap", {{1, 2, 0, 1}, {3, 2, -1, 0}}, 2, 2.5f},
        {"chord tangents give the line", {{0, 0, 0, 2}, {2, 4, 2, 0}}, 0.5f, 1},
        {"an infinite out tangent steps", {{0, 1, 0, kInf}, {1, 5}}, 0.99f, 1},
        {"a negative infinite in tangent steps", {{0, 1}, {1, 5, -kInf, 0}}, 0.5f, 1},
        {"a NaN tangent steps", {{0, 1, 0, kNaN}, {1, 5}}, 0.5f, 1},
        {"a step lands on the next key", {{0, 1, 0, kInf}, {1, 5}}, 1, 5},
        {"an infinite tangent outside its segment counts for nothing", {{0, 0, kInf, 0}, {1, 1}}, 0.5f, 0.5f},
        {"approaching a jump", {{0, 0}, {1, 1}, {1, 7}, {2, 7}}, 0.999f, 1},
        {"at a jump the later key counts", {{0, 0}, {1, 1}, {1, 7}, {2, 7}}, 1, 7},
        {"after a jump its later key starts the segment", {{0, 0}, {1, 1}, {1, 7, 0, 2}, {2, 9, 2, 0}}, 1.5f, 8},
        {"a jump at the first time: before it the first key", {{0, 1}, {0, 4}, {1, 4}}, -1, 1},
        {"a jump at the first time: on it the later key", {{0, 1}, {0, 4}, {1, 4}}, 0, 4},
        {"a NaN time counts as the first time", {{0, 1}, {0, 4}, {1, 4}}, kNaN, 4},
        {"a jump at the last time: the last key", {{0, 0}, {1, 3}, {1, 8}}, 1, 8},
        {"before the first key", {{1, 3}, {2, 7}}, -10, 3},
        {"after the last key", {{1, 3}, {2, 7}}, 100, 7},
    };
    // A NaN result fails as well, since no comparison with NaN holds.
    for (const Case& c : cases) EXPECT_NEAR(EvaluateHermite<Key>(c.keys, c.time), c.expected, 1e-5f) << c.name;
}

}  // namespace

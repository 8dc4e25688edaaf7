/*
 * Checks the values a Curve gives before, on, between and after its keys, and how it treats having
 * no keys or unusable ones. A key is written as time, value, incoming tangent, outgoing tangent.
 * The first test runs a table of times over five curves; the second adds keys one by one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/animation/Curve.h"

using namespace platform;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CurveTest, EvaluatesBetweenAndAroundKeys) {
    const Curve line = Curve::Linear(1, 10, 3, 30);
    const Curve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});  // flat tangents: the smooth step
    // With both end values 0 only the tangents count: at 0.5 they weigh 0.125 and -0.125, giving
    // 0.125 * 2 + -0.125 * -2 = 0.5.
    const Curve sloped({{0, 0, 0, 2}, {1, 0, -2, 0}});
    const Curve stepped({{0, 1, 0, kInf}, {1, 5, 0, 0}});
    const Curve jump({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 7, 0, 0}, {2, 7, 0, 0}});
    struct Case {
        const char* name;
        const Curve& curve;
        float time;
        float expected;
    } cases[] = {
        {"before the first key holds it", line, 0, 10},
        {"on a key", line, 1, 10},
        {"halfway along a line", line, 2, 20},
        {"after the last key holds it", line, 9, 30},
        {"flat tangents ease in", eased, 0.25f, 0.15625f},
        {"flat tangents cross the middle", eased, 0.5f, 0.5f},
        {"slopes bulge the segment", sloped, 0.5f, 0.5f},
        {"an infinite tangent holds the segment", stepped, 0.99f, 1},
        {"the step lands on the next key", stepped, 1, 5},
        {"approaching a jump", jump, 0.999f, 1},
        {"at a jump the later key counts", jump, 1, 7},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.name;
}

TEST(CurveTest, EmptyCurvesAndBadKeys) {
    Curve empty;
    EXPECT_EQ(empty.Evaluate(3), 0.0f);
    EXPECT_EQ(empty.lastTime(), 0.0f);

    Curve curve;
    curve.AddKey({2, 4, 0, 0});
    EXPECT_EQ(curve.AddKey({1, 2, 0, 0}), 0);  // kept in time order
    EXPECT_EQ(curve.lastTime(), 2.0f);
    EXPECT_THROW(curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}), std::invalid_argument);
    // Infinity is refused as a value, though the stepped curve above uses it as an outgoing
    // tangent.
    EXPECT_THROW(curve.AddKey({0, kInf, 0, 0}), std::invalid_argument);
    EXPECT_THROW(Curve({{0, 0, std::numeric_limits<float>::quiet_NaN(), 0}}), std::invalid_argument);
}

}  // namespace

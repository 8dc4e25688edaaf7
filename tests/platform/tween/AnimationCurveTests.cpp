/*
 * Pins down how AnimationCurve evaluates, stores and serialises its keys. Curves are built from
 * lists of time, value, in tangent and out tangent, then sampled through Evaluate and compared
 * with values worked out by hand. The later tests add keys after construction and pass a curve
 * through FieldVisitor, first reading JSON and then writing it back, with one FieldContext shared
 * by both directions. RegisterTweenTypes runs before that round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

using namespace platform;

namespace {

TEST(AnimationCurve, HermiteSegmentsUseTangentsScaledByTheGap) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        // Flat tangents: the smoothstep 3s^2 - 2s^3.
        {AnimationCurve{{0, 0}, {1, 1}}, 0.25f, 0.15625f},
        // Tangents equal to the chord's slope reproduce the straight line.
        {AnimationCurve{{0, 0, 0, 2}, {2, 4, 2, 0}}, 0.5f, 1.0f},
        // Gap 2, s = 0.5: 0.5*2 + 0.125*(1*2) + 0.5*2 - 0.125*(-1*2).
        {AnimationCurve{{1, 2, 0, 1}, {3, 2, -1, 0}}, 2.0f, 2.5f},
        // A non-finite tangent holds the first value until the next key.
        {AnimationCurve{{0, 1, 0, inf}, {1, 5}}, 0.99f, 1.0f},
        {AnimationCurve{{0, 1}, {1, 5, -inf, 0}}, 0.5f, 1.0f},
        // Three keys: the segment is found by time.
        {AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 0, 0, 0}}, 0.5f, 0.5f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cases[i].curve.Evaluate(cases[i].time), cases[i].expected, 1e-6);
    }
}

// The tangents of 5 would carry the curve past its keys if it extrapolated, so a flat 3 and 7 show
// that the end values are held. NaN gives the first value, an empty curve gives 0, and a single
// key gives its value at a time before it.
TEST(AnimationCurve, ClampsOutsideItsKeys) {
    const AnimationCurve curve{{1, 3, 5, 5}, {2, 7, 5, 5}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(100), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 3);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ((AnimationCurve{{4, 9}}.Evaluate(0)), 9);
}

// The keys are given out of order on purpose. AddKey returns the index where the key landed, or -1
// when its time is already taken; the rejected key leaves the stored value at 10, not 99.
TEST(AnimationCurve, KeysStaySortedAndUnique) {
    AnimationCurve curve{{2, 20}, {0, 0}};
    EXPECT_FLOAT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve.AddKey({1, 10}), 1);
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    EXPECT_EQ(curve.AddKey({3, 30}), 3);
    ASSERT_EQ(curve.length(), 4);
    EXPECT_FLOAT_EQ(curve[1].value, 10);
    EXPECT_FLOAT_EQ(curve.startTime(), 0);
    EXPECT_FLOAT_EQ(curve.endTime(), 3);
    // With four keys the valid indices are 0 to 3, so both neighbours of that range must throw.
    EXPECT_THROW(curve[4], std::out_of_range);
    EXPECT_THROW(curve[-1], std::out_of_range);
}

}  // namespace

namespace {

// An editor-style configuration: a curve and an ease kind, as content files store them.
struct PopSettings {
    AnimationCurve curve;
    Ease ease = Ease::OutQuad;
    void VisitFields(FieldVisitor& v) {
        v("curve", curve);
        v("ease", ease);
    }
};

TEST(AnimationCurve, LoadsThroughItsFieldTableWithKeysSorted) {
    RegisterTweenTypes();
    PopSettings settings;
    FieldContext context;
    // The later key comes first in the JSON, so loading has to sort: the key with outTangent 2
    // must end up at index 0.
    const JsonValue json = JsonValue::parse(
        R"({"curve": {"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 2}]},
            "ease": "InOutFlash"})");
    FieldVisitor reader = FieldVisitor::Reader(json, context);
    settings.VisitFields(reader);
    // A null result means no key in the JSON was left without a field to read it.
    EXPECT_EQ(reader.UnconsumedKey(), nullptr);
    ASSERT_EQ(settings.curve.length(), 2);
    EXPECT_FLOAT_EQ(settings.curve[0].outTangent, 2);
    EXPECT_FLOAT_EQ(settings.curve.Evaluate(0.5f), 0.125f * 2 + 0.5f);  // h10 * 2 + h01 at s = 0.5
    EXPECT_EQ(settings.ease, Ease::InOutFlash);

    // Writing uses the same VisitFields as reading. The ease goes out as its name, and the keys go
    // out in sorted order, so time 1 is now second.
    JsonValue written;
    FieldVisitor writer = FieldVisitor::Writer(written, context);
    settings.VisitFields(writer);
    EXPECT_EQ(written["ease"], "InOutFlash");
    EXPECT_EQ(written["curve"]["keys"][1]["time"], 1.0);
}

}  // namespace

/*
 * Checks how animation clips come into being and how they treat time. Clips are read from JSON
 * text or a file, or built through setters, and the tests then look at the curves, events, name
 * and length that result. Bad input has two outcomes: the loaders return a null clip and fill the
 * caller's error string, while the setters throw std::invalid_argument. The fixture registers the
 * component types first, because a curve finds its target through a registered type and property.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationClip.h"
#include "tests/platform/animation/AnimationTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

// A component with one float that only clips registered for it can animate.
class Glow : public Behaviour {
public:
    float intensity = 0;
};

struct ClipFiles : ::testing::Test {
    TestHost host;
    ClipFiles() {
        RegisterAnimationTestTypes();
        // A new fixture is built for each test, but the registration must happen once per process,
        // so it sits in the initialiser of a static local.
        static const bool registered = [] {
            RegisterType<Glow, Behaviour>("Tests.Glow");
            AnimationBindings::Register(
                "Tests.Glow", "intensity", [](Component& c, float v) { static_cast<Glow&>(c).intensity = v; },
                [](Component& c) { return static_cast<Glow&>(c).intensity; });
            return true;
        }();
        (void)registered;
    }
};

TEST_F(ClipFiles, LoadsEveryPartOfAClipFile) {
    std::string error;
    // The first curve names no type and so lands on a Transform channel. The file has no "name" or
    // "length", and its events stand in reverse order of time, so the loader has to work out all
    // three.
    auto clip = AnimationClip::LoadFromJson(R"({
        "frameRate": 30, "wrapMode": "PingPong",
        "curves": [
            { "path": "Panel", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]] },
            { "path": "Panel/Icon", "type": "Glow", "property": "intensity",
              "keys": [ { "time": 0, "value": 0, "outTangent": 0 }, { "time": 1, "value": 1, "inTangent": 0 } ] }
        ],
        "events": [ { "time": 0.75, "function": "Late" }, { "time": 0.25, "function": "Early", "int": 3, "string": "s" } ]
    })",
                                            "Anims/pop.anim.json", error);
    ASSERT_TRUE(clip) << error;
    // With no "name" in the text, the name comes from the path: the folder and ".anim.json" are
    // dropped.
    EXPECT_EQ(clip->name(), "pop");
    EXPECT_EQ(clip->length(), 1.0f);  // the last key
    EXPECT_EQ(clip->frameRate(), 30.0f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].channel, TransformChannel::ScaleX);
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.Evaluate(0.25f), 0.5f);  // no tangents: a straight line
    EXPECT_NE(clip->curves()[1].binding, nullptr);
    // With both tangents 0 the curve is the cubic 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125
    // = 0.15625, where a straight line would give 0.25.
    EXPECT_NEAR(clip->curves()[1].curve.Evaluate(0.25f), 0.15625f, 1e-5f);  // tangents as written
    ASSERT_EQ(clip->events().size(), 2u);
    // Events are sorted by time, so the one at 0.25 comes before the one at 0.75 that the file
    // lists first.
    EXPECT_EQ(clip->events()[0].functionName, "Early");
    EXPECT_EQ(clip->events()[0].intParameter, 3);
    EXPECT_EQ(clip->events()[0].stringParameter, "s");
    EXPECT_EQ(clip->events()[1].functionName, "Late");

    // A written name wins over the file name "a", and a written length stands even with no key to
    // support it.
    auto fixed = AnimationClip::LoadFromJson(R"({ "name": "x", "length": 2, "curves": [] })", "a.json", error);
    ASSERT_TRUE(fixed) << error;
    EXPECT_EQ(fixed->name(), "x");
    EXPECT_EQ(fixed->length(), 2.0f);
}

TEST_F(ClipFiles, BrokenFilesNameTheFileAndTheField) {
    // Each error starts with the file name passed in, followed by the path of the field, with
    // array indices counted from 0.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ nope", "c.anim.json: not valid JSON"},
        {R"({ "curves": [], "loop": true })", "c.anim.json: unknown field 'loop'"},
        {R"({ "length": -1, "curves": [] })", "c.anim.json: length: must not be negative"},
        {R"({ "wrapMode": "Bounce", "curves": [] })",
         "c.anim.json: wrapMode: unknown wrap mode 'Bounce' (Default, Once, Clamp, Loop, PingPong, ClampForever)"},
        {R"({ "events": [] })", "c.anim.json: missing field 'curves'"},
        {R"({ "curves": [ { "property": "localPosition.q", "keys": [] } ] })",
         "c.anim.json: curves[0]: the property 'localPosition.q' of 'Transform' cannot be animated"},
        {R"({ "curves": [ { "type": "Glow", "property": "colour", "keys": [] } ] })",
         "c.anim.json: curves[0]: the property 'colour' of 'Glow' cannot be animated"},
        {R"({ "curves": [ { "property": "localScale.x", "keys": [[0, 1, 2]] } ] })",
         "c.anim.json: curves[0].keys[0]: a key is [time, value] or [time, value, in, out]"},
        {R"({ "curves": [ { "property": "localScale.x", "keys": [ { "time": 0 } ] } ] })",
         "c.anim.json: curves[0].keys[0]: missing field 'value'"},
        {R"({ "curves": [ { "property": "localScale.x", "keys": [["0", 1]] } ] })",
         "c.anim.json: curves[0].keys[0][0]: expected a number"},
        {R"({ "curves": [], "events": [ { "time": 1, "function": "" } ] })",
         "c.anim.json: events[0].function: must not be empty"},
        {R"({ "curves": [], "events": [ { "time": 1, "function": "F", "int": 1.5 } ] })",
         "c.anim.json: events[0].int: expected an integer"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::LoadFromJson(c.text, "c.anim.json", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // LoadFromFile puts the full path in front of its message, where LoadFromJson uses the name it
    // is given.
    EXPECT_FALSE(AnimationClip::LoadFromFile(host.dataDir() / "missing.anim.json", error));
    EXPECT_EQ(error, (host.dataDir() / "missing.anim.json").string() + ": cannot open the file");
}

TEST_F(ClipFiles, LoadsFromAFile) {
    WriteFile(host.dataDir() / "wave.anim.json",
              R"({ "curves": [ { "property": "localPosition.y", "keys": [[0, 0], [2, 4]] } ] })");
    std::string error;
    auto clip = AnimationClip::LoadFromFile(host.dataDir() / "wave.anim.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "wave");
    EXPECT_EQ(clip->length(), 2.0f);
}

TEST_F(ClipFiles, WrapModesMapPlayTimeIntoTheClip) {
    // The clip is 2 s long and its value equals its time. Loop takes -0.5 to 2 - 0.5 = 1.5.
    // PingPong runs backwards from 2 to 4, so 2.5 gives 4 - 2.5 = 1.5, and 4.5 is 0.5 into the
    // next round trip. Once and ClampForever stop at the ends.
    auto clip = MakeClip("c", {{"", "localPosition.x", {{0, 0}, {2, 2}}}});
    struct Case {
        WrapMode mode;
        double time;
        float expected;
    } cases[] = {
        {WrapMode::Loop, 2.5, 0.5f},      {WrapMode::Loop, -0.5, 1.5f}, {WrapMode::PingPong, 2.5, 1.5f},
        {WrapMode::PingPong, 4.5, 0.5f},  {WrapMode::Once, 2.5, 2.0f},  {WrapMode::ClampForever, -1, 0.0f},
        {WrapMode::Default, 1.25, 1.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(clip->WrapTime(c.time, c.mode), c.expected) << ToString(c.mode) << " " << c.time;
    // An empty clip has length 0, so there is no period to wrap by and the result must be 0, not
    // NaN.
    EXPECT_EQ(AnimationClip::Create("empty")->WrapTime(3, WrapMode::Loop), 0.0f);
}

TEST_F(ClipFiles, SettersRefuseBadValues) {
    auto clip = AnimationClip::Create("c");
    EXPECT_THROW(clip->SetLength(-1), std::invalid_argument);
    EXPECT_THROW(clip->SetFrameRate(0), std::invalid_argument);
    EXPECT_THROW(clip->AddEvent({std::numeric_limits<float>::infinity(), "F", 0, 0, ""}), std::invalid_argument);
    EXPECT_THROW(clip->AddEvent({1, "", 0, 0, ""}), std::invalid_argument);
    // The type is known here; it is the null setter that gets refused.
    EXPECT_THROW(AnimationBindings::Register("Tests.Glow", "x", nullptr), std::invalid_argument);
    // Read before the edits, so that the last check proves they moved the revision on.
    const uint64_t before = clip->revision();
    // Path, type and property together identify a curve. The second call therefore leaves one
    // curve, and the length follows its last key from 1 to 3.
    EXPECT_TRUE(clip->SetCurve("", "Transform", "localScale.y", Curve::Linear(0, 0, 1, 1)));
    EXPECT_TRUE(clip->SetCurve("", "Transform", "localScale.y", Curve::Linear(0, 0, 3, 1)));  // replaces
    EXPECT_EQ(clip->curves().size(), 1u);
    EXPECT_EQ(clip->length(), 3.0f);
    EXPECT_GT(clip->revision(), before);
}

}  // namespace

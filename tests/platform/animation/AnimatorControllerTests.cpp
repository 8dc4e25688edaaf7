/*
 * Checks how controller JSON becomes layers, states, transitions and parameters. Names in the text
 * are resolved while loading: a transition's target, a default state and a speed parameter turn
 * into indices, and a clip reference goes through a resolver. With LoadFromJson the caller passes
 * that resolver; LoadFromFile looks for the clip relative to the controller's own folder. A
 * controller that fails to load comes back null, with an error that names the file and the field.
 * The hash test stands apart because states are looked up by the hash of their name.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "tests/platform/animation/AnimationTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Members are built in order, so the host exists before the clips, and both clips exist before the
// constructor body registers the types. MakeClip therefore has to work for Transform channels
// without that registration.
struct Controllers : ::testing::Test {
    TestHost host;
    Ref<AnimationClip> idle = MakeClip("idle", {{"", "localPosition.x", {{0, 0}, {1, 0}}}}, WrapMode::Loop);
    Ref<AnimationClip> open = MakeClip("open", {{"", "localScale.x", {{0, 0}, {0.5f, 1}}}});
    Controllers() { RegisterAnimationTestTypes(); }
};

// The expected values are those of the FNV-1a variant, which mixes in each byte before it
// multiplies. An empty name never enters that loop, so its hash is the starting value itself.
TEST(AnimatorHash, IsThirtyTwoBitFowlerNollVo) {
    struct Case {
        const char* name;
        uint32_t hash;
    } cases[] = {{"", 2166136261u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    // Hashes are handed out as int, so values from 2^31 up turn negative: 0xe40c292c becomes
    // -468965076.
    for (const Case& c : cases) EXPECT_EQ(Animator::StringToHash(c.name), static_cast<int>(c.hash)) << c.name;
}

TEST_F(Controllers, LoadsStatesTransitionsAndParameters) {
    // Open comes first and points to Idle, which is declared after it, so targets can only be
    // resolved once the layer's states are known. Idle is named as the default state so that its
    // index 1 differs from the first entry.
    auto controller = ControllerFromJson(R"({
        "parameters": [ { "name": "RunSpeed", "type": "Float", "default": 1.5 }, { "name": "open", "type": "Trigger" },
                        { "name": "level", "type": "Int", "default": 2 }, { "name": "on", "type": "Bool", "default": true } ],
        "layers": [ { "defaultState": "Idle", "states": [
            { "name": "Open", "clip": "open", "transitions": [ { "to": "Idle", "hasExitTime": true } ] },
            { "name": "Idle", "clip": "idle", "speed": 2, "speedParameter": "RunSpeed",
              "transitions": [ { "to": "Open", "duration": 0.5, "fixedDuration": false,
                                 "conditions": [ { "parameter": "open" }, { "parameter": "level", "mode": "Greater", "threshold": 1 } ] } ] },
            { "name": "Empty", "loop": true, "clip": "idle" } ] },
          { "name": "Upper", "weight": 0.5, "states": [ { "name": "Idle" } ] } ]
    })",
                                         {{"idle", idle}, {"open", open}});
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->name(), "test");
    ASSERT_EQ(controller->parameters().size(), 4u);
    EXPECT_EQ(controller->parameters()[0].defaultFloat, 1.5f);
    EXPECT_EQ(controller->parameters()[2].defaultInt, 2);
    EXPECT_TRUE(controller->parameters()[3].defaultBool);
    ASSERT_EQ(controller->layers().size(), 2u);
    const auto& base = controller->layers()[0];
    // The first layer has no name in the text and gets this one, which then forms part of the full
    // path of its states.
    EXPECT_EQ(base.name, "Base Layer");
    EXPECT_EQ(base.defaultState, 1);
    // A state is found by the hash of its short name or of "Layer.State". The path of another
    // layer's state gives -1, even though this layer has an Idle too.
    EXPECT_EQ(base.FindState(Animator::StringToHash("Idle")), 1);
    EXPECT_EQ(base.FindState(Animator::StringToHash("Base Layer.Open")), 0);
    EXPECT_EQ(base.FindState(Animator::StringToHash("Upper.Idle")), -1);
    const AnimatorState& idleState = base.states[1];
    EXPECT_EQ(idleState.speed, 2.0f);
    // An index into parameters(), where RunSpeed is the first entry.
    EXPECT_EQ(idleState.speedParameterIndex, 0);
    EXPECT_TRUE(idleState.loop);        // from the clip's wrap mode
    EXPECT_FALSE(base.states[0].loop);  // the clip says Default
    ASSERT_EQ(idleState.transitions.size(), 1u);
    const auto& t = idleState.transitions[0];
    EXPECT_EQ(t.destination, 0);
    EXPECT_FALSE(t.hasFixedDuration);
    ASSERT_EQ(t.conditions.size(), 2u);
    // The condition on the trigger gives no mode, and If is what it falls back to.
    EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::If);
    EXPECT_EQ(t.conditions[1].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(controller->layers()[1].defaultWeight, 0.5f);
    // Each clip once, in the order the states use them.
    auto clips = controller->animationClips();
    // Idle and Empty share one clip, so three states yield two clips. open leads because the state
    // Open is declared first.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0], open);
    EXPECT_EQ(clips[1], idle);
}

TEST_F(Controllers, BrokenControllersNameTheField) {
    const std::string params =
        R"("parameters": [ { "name": "f", "type": "Float" }, { "name": "go", "type": "Trigger" } ],)";
    // Wraps the text of one or more states into a controller with a single layer and the two
    // parameters above, so that a row holds only the part that is wrong.
    auto layer = [&](const std::string& states) {
        return "{" + params + R"( "layers": [ { "states": [ )" + states + " ] } ] }";
    };
    // Two rows combine a bad parameter with an empty layer list and expect the parameter's error,
    // so parameters must be read before layers. The row with the parameter "g" shows that a name
    // has to match in full: "go" exists but does not count.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({ "layers": [] })", "layers: a controller needs at least one layer"},
        {R"({ "layers": [ { "states": [] } ] })", "layers[0].states: a layer needs at least one state"},
        {R"({ "layers": [ { "states": [ { "name": "A" }, { "name": "A" } ] } ] })",
         "layers[0].states[1].name: the state 'A' is declared twice (or its hash collides)"},
        {R"({ "layers": [ { "defaultState": "B", "states": [ { "name": "A" } ] } ] })",
         "layers[0].defaultState: no state 'B' in the layer"},
        {R"({ "parameters": [ { "name": "t", "type": "Trigger", "default": true } ], "layers": [] })",
         "parameters[0].default: a trigger has no default"},
        {R"({ "parameters": [ { "name": "t", "type": "Vector" } ], "layers": [] })",
         "parameters[0].type: unknown parameter type 'Vector' (Float, Int, Bool, Trigger)"},
        {layer(R"({ "name": "A", "clip": "nothing" })"), "layers[0].states[0].clip: cannot load 'nothing'"},
        {layer(R"({ "name": "A", "speedParameter": "go" })"),
         "layers[0].states[0].speedParameter: 'go' is not a float parameter"},
        {layer(R"({ "name": "A", "transitions": [ { "to": "B", "hasExitTime": true } ] })"),
         "layers[0].states[0].transitions[0].to: no state 'B' in the layer"},
        {layer(R"({ "name": "A", "transitions": [ { "to": "A" } ] })"),
         "layers[0].states[0].transitions[0]: a transition needs conditions or an exit time"},
        {layer(R"({ "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "f" } ] } ] })"),
         "layers[0].states[0].transitions[0].conditions[0]: the mode If does not apply to the Float parameter 'f'"},
        {layer(R"({ "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "g" } ] } ] })"),
         "layers[0].states[0].transitions[0].conditions[0].parameter: no parameter 'g'"},
        {layer(R"({ "name": "A", "transitions": [ { "to": "A", "hasExitTime": true, "duration": -1 } ] })"),
         "layers[0].states[0].transitions[0].duration: must not be negative"},
        {layer(R"({ "name": "A", "blend": 1 })"), "layers[0].states[0]: unknown field 'blend'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // This resolver finds no clip and leaves its error text empty, which is why "cannot load
        // 'nothing'" ends without a reason. States that name no clip are unaffected.
        EXPECT_FALSE(AnimatorController::LoadFromJson(
            c.text, "x.controller.json", [](const std::string&, std::string&) { return Ref<AnimationClip>(); }, error))
            << c.text;
        EXPECT_EQ(error, "x.controller.json: " + c.error);
    }
}

TEST_F(Controllers, FilesResolveClipsBesideThem) {
    // The clips lie below the controller's folder, not directly in the data folder, so resolving
    // them against the wrong base would fail.
    const auto dir = host.dataDir() / "Controllers";
    WriteFile(dir / "Anims" / "open.anim.json",
              R"({ "curves": [ { "property": "localScale.x", "keys": [[0, 0], [0.5, 1]] } ] })");
    WriteFile(dir / "gui.controller.json", R"({ "layers": [ { "states": [
        { "name": "Open", "clip": "Anims/open.anim.json" }, { "name": "Again", "clip": "Anims/open.anim.json" } ] } ] })");
    std::string error;
    auto controller = AnimatorController::LoadFromFile(dir / "gui.controller.json", error);
    ASSERT_TRUE(controller) << error;
    EXPECT_EQ(controller->name(), "gui");
    ASSERT_EQ(controller->animationClips().size(), 1u);  // the file is read once
    EXPECT_EQ(controller->animationClips()[0]->name(), "open");

    WriteFile(dir / "broken.controller.json",
              R"({ "layers": [ { "states": [ { "name": "Open", "clip": "Anims/none.anim.json" } ] } ] })");
    EXPECT_FALSE(AnimatorController::LoadFromFile(dir / "broken.controller.json", error));
    // The message is nested: the controller's path and field, the reference as written, then the
    // clip loader's own error with the path it tried.
    EXPECT_EQ(error, (dir / "broken.controller.json").string() +
                         ": layers[0].states[0].clip: cannot load 'Anims/none.anim.json': " +
                         (dir / "Anims/none.anim.json").string() + ": cannot open the file");
}

}  // namespace

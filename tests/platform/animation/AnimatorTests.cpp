/*
 * Checks the Animator, which runs a controller's state machine and writes the blended pose to the
 * objects below it. Play and CrossFade store a request that the animator's next update carries
 * out, so a test makes the request, steps the host, and then reads the state info or Body's
 * transform. Transitions declared in the controller are tested in the same update. When no state
 * drives a property any more, it returns to its rest value, taken when the animator first binds.
 * Wrong names only log a warning and change nothing, while bad layer indices and non-finite
 * numbers throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "tests/platform/animation/AnimationTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The frame counts below rely on 60 updates per second: a fade of 0.1 s takes 6 of them.
constexpr double kFrame = TestHost::kFrame;

// Neither transition gives a duration, and both switch over within one update. Open and Jump share
// a clip, but only Open has a way out, so Jump can be used to watch what happens past a clip's
// end. Run and Fast share one as well, to compare a speed parameter with a fixed speed.
const char* const kController = R"({
    "parameters": [ { "name": "RunSpeed", "type": "Float", "default": 1 }, { "name": "open", "type": "Trigger" } ],
    "layers": [ { "defaultState": "Idle", "states": [
        { "name": "Idle", "clip": "idle", "transitions": [ { "to": "Open", "conditions": [ { "parameter": "open" } ] } ] },
        { "name": "Run", "clip": "run", "speedParameter": "RunSpeed" },
        { "name": "Fast", "clip": "run", "speed": 2 },
        { "name": "Open", "clip": "open", "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] },
        { "name": "Jump", "clip": "open" } ] } ]
})";

// "Model" with a child "Body" and an Animator on the model. Idle keeps Body at x = 0 (1 s, loops),
// Run at x = 10 (0.5 s, loops), Open and Jump grow Body's x scale from 0 to 1 (0.5 s, once).
struct Animators : ::testing::Test {
    // The host and the clips come before the constructor body, because Make needs both.
    TestHost host;
    Ref<AnimationClip> idle = MakeClip("idle", {{"Body", "localPosition.x", {{0, 0}, {1, 0}}}}, WrapMode::Loop);
    Ref<AnimationClip> run = MakeClip("run", {{"Body", "localPosition.x", {{0, 10}, {0.5f, 10}}}}, WrapMode::Loop);
    Ref<AnimationClip> open = MakeClip("open", {{"Body", "localScale.x", {{0, 0}, {0.5f, 1}}}});
    Ref<SceneObject> model, body;
    Animator* animator = nullptr;

    Animators() {
        RegisterAnimationTestTypes();
        animator = Make(kController);
    }
    // Points model and body at new objects but leaves animator alone. A caller that wants
    // Current() and Next() to follow the new object has to assign the result to animator; others
    // must work through the returned pointer.
    Animator* Make(const char* json, const std::string& name = "Model") {
        model = SceneObject::Create(name);
        body = SceneObject::Create("Body");
        body->transform().SetParent(&model->transform(), false);
        auto* a = model->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(ControllerFromJson(json, {{"idle", idle}, {"run", run}, {"open", open}}));
        return a;
    }
    AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }
    AnimatorStateInfo Next() const { return animator->GetNextAnimatorStateInfo(0); }
    float BodyX() const { return body->transform().localPosition().x; }
    float BodyScaleX() const { return body->transform().localScale().x; }
};

TEST_F(Animators, StartInTheDefaultStateAndListTheirClips) {
    // No frame has run yet: setting the controller is enough to enter the default state at time 0.
    const AnimatorStateInfo info = Current();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_FALSE(animator->IsInTransition(0));
    // Outside a fade there is no next state, so its info matches no name.
    EXPECT_FALSE(Next().IsName("Idle"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Open")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Nope")));
    // Asking about a layer that does not exist answers false here, whereas Play with such a layer
    // throws.
    EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Open")));
    std::vector<std::pair<std::string, float>> clips;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        clips.emplace_back(clip->name(), clip->length());
    // In the order the states use them; Fast and Jump add nothing because their clips are already
    // listed.
    EXPECT_EQ(clips, (std::vector<std::pair<std::string, float>>{{"idle", 1.0f}, {"run", 0.5f}, {"open", 0.5f}}));
}

TEST_F(Animators, CrossFadesNameTheSourceUntilTheyComplete) {
    // The count is the fade time multiplied by 60, so 0.1 s gives 6 and 0.05 s gives 3. CrossFade
    // measures its duration in lengths of the current state: 0.25 of Idle's 1 s is 15 updates. A
    // fade of 0 s still needs one update to be carried out.
    struct Case {
        const char* name;
        std::function<void(Animator&)> request;
        int frames;  // animator updates until the fade has completed
    } cases[] = {
        {"fixed 0.1 s", [](Animator& a) { a.CrossFadeInFixedTime("Run", 0.1f); }, 6},
        {"a quarter of Idle's 1 s", [](Animator& a) { a.CrossFade("Run", 0.25f); }, 15},
        {"by hash", [](Animator& a) { a.CrossFadeInFixedTime(Animator::StringToHash("Run"), 0.05f); }, 3},
        {"0 s", [](Animator& a) { a.CrossFadeInFixedTime("Run", 0); }, 1},
    };
    for (const Case& c : cases) {
        Animator* a = Make(kController);
        c.request(*a);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.name;
        EXPECT_FALSE(a->IsInTransition(0)) << c.name << ": a request waits for the next update";
        // Covers the updates before the last one, during which the source stays current and the
        // destination is next. With a count of 1 the body does not run.
        for (int frame = 1; frame < c.frames; ++frame) {
            host.Step(kFrame);
            EXPECT_TRUE(a->IsInTransition(0)) << c.name << " frame " << frame;
            EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.name << " frame " << frame;
            EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Run")) << c.name << " frame " << frame;
        }
        host.Step(kFrame);
        EXPECT_FALSE(a->IsInTransition(0)) << c.name;
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run")) << c.name;
        // Once the fade is over the info for the next state is empty again, with hash 0.
        EXPECT_EQ(a->GetNextAnimatorStateInfo(0).shortNameHash, 0) << c.name;
    }
}

TEST_F(Animators, FadesBlendPosesLinearlyAndTowardsRestValues) {
    body->transform().SetLocalScale({3, 1, 1});  // the rest pose, taken when the animator first binds
    // At its end the clip gives a scale of 1, which differs from the rest scale of 3, so the blend
    // below can be told apart from either.
    animator->Play("Jump", 0, 1.0f);             // held at its end: scale 1
    host.Step(kFrame);
    EXPECT_FLOAT_EQ(BodyScaleX(), 1.0f);
    animator->CrossFadeInFixedTime("Run", 0.1f);
    // Three of the fade's six updates give both sides a weight of one half: (0 + 10) / 2 = 5 for x
    // and (1 + 3) / 2 = 2 for the scale.
    host.StepFrames(3, kFrame);              // half-way
    EXPECT_NEAR(BodyX(), 5.0f, 1e-4f);       // Run's 10 blended with the rest x of 0
    EXPECT_NEAR(BodyScaleX(), 2.0f, 1e-4f);  // Jump's 1 blended with the rest scale of 3
    host.StepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(BodyX(), 10.0f);
    EXPECT_FLOAT_EQ(BodyScaleX(), 3.0f);  // left by every state: back to its rest value
}

TEST_F(Animators, StoppedPlaybackStillEvaluatesWhatWasAsked) {
    // Jump lasts 0.5 s and grows the scale from 0 to 1, so after one frame its normalised time and
    // the scale are the same number, about 0.033. At speed 0 the switch still happens and the pose
    // at time 0 is written. A disabled animator switches state too but writes no pose, so the
    // scale keeps the 7 set by hand.
    struct Case {
        const char* name;
        std::function<void(Animator&)> stop;
        float normalizedTime;  // of Jump after the update
        float scale;           // Body's x scale after the update
    } cases[] = {
        {"playing", [](Animator&) {}, static_cast<float>(kFrame / 0.5), static_cast<float>(kFrame / 0.5)},
        {"speed 0", [](Animator& a) { a.SetSpeed(0); }, 0.0f, 0.0f},
        {"disabled", [](Animator& a) { a.SetEnabled(false); }, 0.0f, 7.0f},
    };
    for (const Case& c : cases) {
        Animator* a = Make(kController);
        // No clip here produces a 7, so finding it afterwards proves that nothing was written.
        body->transform().SetLocalScale({7, 1, 1});
        c.stop(*a);
        a->CrossFadeInFixedTime("Jump", 0);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.name;
        host.Step(kFrame);
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Jump")) << c.name;
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-5f) << c.name;
        EXPECT_EQ(info.length, 0.5f) << c.name;
        EXPECT_NEAR(BodyScaleX(), c.scale, 1e-5f) << c.name;
    }
    // A longer fade stands still at speed 0 and finishes once time runs again.
    animator->SetSpeed(0);
    // This is the fixture's first animator, not one made in the loop. Ten updates would be more
    // than enough for a fade of three if its time were moving.
    animator->CrossFadeInFixedTime("Run", 0.05f);
    host.StepFrames(10, kFrame);
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->SetSpeed(1);
    host.StepFrames(3, kFrame);
    EXPECT_TRUE(Current().IsName("Run"));
}

TEST_F(Animators, TheLastRequestOfAFrameWins) {
    // The three requests fall into one frame. The last replaces the others, so no trace of the
    // fade to Open may remain.
    animator->Play("Run");
    animator->CrossFadeInFixedTime("Open", 0.2f);
    animator->Play("Jump", 0, 0.5f);
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Jump"));
    EXPECT_FALSE(animator->IsInTransition(0));
    // A Play request is carried out and then advanced in the same update, so one frame is added to
    // the requested 0.5.
    EXPECT_NEAR(Current().normalizedTime, 0.5f + kFrame / 0.5, 1e-5f);

    // A request made after the animators ran in a frame waits for the next frame's update.
    struct LateRequest : Behaviour {
        Animator* target = nullptr;
        void OnAfterUpdate() override {
            if (target) target->Play("Idle");
            // Cleared after the first request, so that Idle is asked for once and not in each
            // later frame.
            target = nullptr;
        }
    };
    model->AddComponent<LateRequest>()->target = animator;
    // The request is made during this frame, after the animator has run, so Jump is still current
    // when the step returns.
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Jump"));
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Idle"));
}

TEST_F(Animators, NormalisedTimeCountsLoopsAndLengthFollowsSpeed) {
    // Normalised time is the seconds played divided by the length, and the length is the clip's
    // length divided by the speed. Run at 0.5 stretches 0.5 s to 1 s, so 0.5 s of play gives 0.5.
    // Fast at 2 shrinks it to 0.25 s, so the same time gives 2. Only the parameter shows up in
    // speedMultiplier; the fixed speed of Fast leaves it at 1.
    struct Case {
        const char* state;
        float runSpeed;
        double seconds;
        float normalizedTime;
        float length;
        float speedMultiplier;
    } cases[] = {
        {"Idle", 1, 1.25, 1.25f, 1.0f, 1},  // looping: a quarter into the second loop
        {"Jump", 1, 0.75, 1.5f, 0.5f, 1},   // not looping: keeps counting past its end
        {"Run", 0.5f, 0.5, 0.5f, 1.0f, 0.5f},
        {"Fast", 1, 0.5, 2.0f, 0.25f, 1},
    };
    for (const Case& c : cases) {
        Animator* a = Make(kController);
        a->SetFloat("RunSpeed", c.runSpeed);
        a->Play(c.state, 0, 0.0f);
        // Steps of 0.25 s have no rounding error, which keeps the loop counts exact.
        host.Advance(c.seconds, 0.25);
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << c.state;
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime) << c.state;
        EXPECT_FLOAT_EQ(info.length, c.length) << c.state;
        EXPECT_FLOAT_EQ(info.speedMultiplier, c.speedMultiplier) << c.state;
    }
    // Body belongs to the last case here, and Fast plays the clip that holds x at 10.
    EXPECT_FLOAT_EQ(BodyX(), 10.0f);
    Make(kController)->Play("Jump", 0, 0.0f);
    host.Advance(0.75, 0.25);
    EXPECT_FLOAT_EQ(BodyScaleX(), 1.0f);  // holds its last pose
}

TEST_F(Animators, TriggersLeadOutAndExitTimesLeadBack) {
    // Set and reset before any update, so the transition's condition never sees the trigger.
    animator->SetTrigger("open");
    animator->ResetTrigger("open");
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Idle")) << "a reset trigger fires nothing";

    animator->SetTrigger("open");
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Open"));
    // The update that takes a transition does not advance the new state, unlike one that carries
    // out a Play request. Open's first step of time comes with the next frame.
    EXPECT_EQ(Current().normalizedTime, 0.0f);
    // 29 frames are 29/60 s, or about 0.97 of the 0.5 s clip, just short of the exit time 1. The
    // 30th frame reaches it.
    host.StepFrames(29, kFrame);
    EXPECT_TRUE(Current().IsName("Open"));
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Idle")) << "Open leaves at its exit time";
    // Idle would go straight back to Open if the trigger were still set.
    host.StepFrames(5, kFrame);
    EXPECT_TRUE(Current().IsName("Idle")) << "the trigger was consumed";
}

TEST_F(Animators, EventsCallTheNamedMethodOncePerPass) {
    // The clip loops every 0.5 s with its event in the middle, so 1 s of play passes it at 0.25 s
    // and 0.75 s. The number 7 and the text "s" come back as "s:7".
    auto blink = MakeClip("blink", {{"Body", "localPosition.y", {{0, 0}, {0.5f, 1}}}}, WrapMode::Loop);
    blink->AddEvent({0.25f, "Hit", 0, 7, "s"});
    const char* json = R"({ "layers": [ { "states": [ { "name": "Blink", "clip": "blink" } ] } ] })";
    // Builds an object apart from the fixture's model. The resolver ignores the reference it is
    // given and returns blink, which is captured by reference.
    auto make = [&](const std::string& name) {
        auto o = SceneObject::Create(name);
        auto* a = o->AddComponent<Animator>();
        std::string error;
        a->SetRuntimeAnimatorController(AnimatorController::LoadFromJson(
            json, "blink.controller.json", [&](const std::string&, std::string&) { return blink; }, error));
        return o;
    };
    auto object = make("Eye");
    Ref<EventReceiver> receiver(object->AddComponent<EventReceiver>());  // outlives the object it ends
    host.Advance(1.0, 0.05);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"s:7", "s:7"}));
    // The current event is available only while a receiver is being called.
    EXPECT_EQ(AnimationEvent::Current(), nullptr);
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());

    make("Lonely");
    // The object disappears while its own animator is in the middle of firing an event, so the
    // update must not touch it after the call returns.
    receiver->onHit = [&] { Object::DestroyImmediate(object.get()); };  // the receiver ends its own object
    // Half a second holds one more pass of the event. For Eye that is the third call, which ends
    // the object; for Lonely it is the first, which finds nobody to call and logs one error.
    host.Advance(0.5, 0.05);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"Animation event 'Hit' of clip 'blink' has no receiver on 'Lonely'"});
    // A Ref to a destroyed object tests false although the Ref is still held. The receiver's list
    // of calls can still be read for the same reason: the Ref keeps its memory alive.
    EXPECT_FALSE(object);
    EXPECT_EQ(receiver->calls.size(), 3u);
    EXPECT_TRUE(host.log().Texts(LogType::Exception).empty());
}

TEST_F(Animators, WarningsAndContractErrors) {
    animator->Play("Nope");
    animator->CrossFade(12345, 0.1f);
    animator->SetFloat("Missing", 1);
    animator->SetBool("RunSpeed", true);
    // The write with the wrong type was dropped, so the parameter still has its default.
    EXPECT_EQ(animator->GetFloat("RunSpeed"), 1.0f);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              (std::vector<std::string>{"Animator 'Model': Play: no state 'Nope'",
                                        "Animator 'Model': CrossFade: no state with hash 12345",
                                        "Animator 'Model': no parameter 'Missing'",
                                        "Animator 'Model': the parameter 'RunSpeed' is a Float, not a Bool"}));
    host.log().Clear();
    // Silences the warnings about wrong names. The calls still do nothing, and the contract errors
    // below throw all the same.
    animator->SetLogWarnings(false);
    animator->Play("Nope");
    animator->SetTrigger("Missing");
    EXPECT_TRUE(host.log().Texts(LogType::Warning).empty());

    // The controller has a single layer, so index 1 is already out of range.
    EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), std::out_of_range);
    EXPECT_THROW(animator->Play("Idle", 2), std::out_of_range);
    EXPECT_THROW(animator->SetFloat("RunSpeed", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(animator->SetSpeed(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(animator->CrossFade("Run", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);

    auto bare = SceneObject::Create("Bare");
    auto* none = bare->AddComponent<Animator>();
    EXPECT_EQ(none->runtimeAnimatorController(), nullptr);
    // Layer 0 can be asked about even without a controller and a layer count of 0; the answer is
    // an empty info, not an exception.
    EXPECT_EQ(none->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_FALSE(none->IsInTransition(0));
    EXPECT_EQ(none->layerCount(), 0);
    none->Play("Idle");
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              std::vector<std::string>{"Animator 'Bare': Play: there is no controller"});
    // Updates without a controller have to pass quietly too.
    host.StepFrames(2, kFrame);
    EXPECT_TRUE(host.log().Texts(LogType::Exception).empty());
}

TEST_F(Animators, InterruptedFadesAndRestarts) {
    // Two of six updates have run when the second fade arrives, so Run is still only the
    // destination. After the interruption it serves as the source, and Idle is gone.
    animator->CrossFadeInFixedTime("Run", 0.1f);
    host.StepFrames(2, kFrame);
    animator->CrossFadeInFixedTime("Open", 0.1f);
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Run")) << "the interrupted destination becomes the source";
    EXPECT_TRUE(Next().IsName("Open"));
    animator->CrossFadeInFixedTime("Open", 0.1f);  // already on its way: keeps running
    // One update ran before the repeated request and four run here, which makes five of six. Had
    // the repeat restarted the fade, the next step could not finish it.
    host.StepFrames(4, kFrame);
    EXPECT_TRUE(animator->IsInTransition(0));
    host.Step(kFrame);
    EXPECT_TRUE(Current().IsName("Open"));

    // Idle lasts 1 s and stands at 0.5 when the request comes, and the update then adds one frame.
    // A restart therefore ends at 0 plus a frame, an ignored Play at 0.5 plus a frame, and a jump
    // at 0.25 plus a frame.
    struct Case {
        const char* name;
        std::function<void(Animator&)> request;
        float normalizedTime;
    } cases[] = {
        {"a fade to the current state restarts it", [](Animator& a) { a.CrossFadeInFixedTime("Idle", 0); },
         static_cast<float>(kFrame)},
        {"playing the current state keeps its time", [](Animator& a) { a.Play("Idle"); },
         static_cast<float>(0.5 + kFrame)},
        {"playing it at a time jumps there", [](Animator& a) { a.Play("Idle", -1, 0.25f); },
         static_cast<float>(0.25 + kFrame)},
    };
    for (const Case& c : cases) {
        Animator* a = Make(kController);
        host.Advance(0.5, 0.25);
        c.request(*a);
        host.Step(kFrame);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << c.name;
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedTime, 1e-5f) << c.name;
    }
}

TEST_F(Animators, UpperLayersOverrideByTheirWeight) {
    // Assigned to animator so that the checks below look at the new object. Both layers drive the
    // same property, Idle with 0 and Run with 10, so x shows the upper layer's weight directly: at
    // 0.5 it is 5.
    animator = Make(R"({ "layers": [ { "states": [ { "name": "Idle", "clip": "idle" } ] },
                                     { "name": "Upper", "weight": 0.5, "states": [ { "name": "Run", "clip": "run" } ] } ] })");
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    host.Step(kFrame);
    EXPECT_FLOAT_EQ(BodyX(), 5.0f);
    animator->SetLayerWeight(1, 2.0f);  // clamped to 1
    host.Step(kFrame);
    EXPECT_FLOAT_EQ(BodyX(), 10.0f);
    animator->SetLayerWeight(0, 0.0f);  // the first layer always weighs 1
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    // The full path starts with the name of the state's own layer, here Upper.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Upper.Run"));
}

TEST_F(Animators, MissingAndDestroyedTargetsAreSkipped) {
    // Body goes away before the first update, so the clips' path leads to nothing when the
    // animator runs.
    Object::DestroyImmediate(body.get());
    host.StepFrames(3, kFrame);
    animator->CrossFadeInFixedTime("Run", 0.05f);
    host.StepFrames(3, kFrame);
    // The state machine keeps going and finishes the fade of three updates even though there is
    // nothing to pose.
    EXPECT_TRUE(Current().IsName("Run"));
    // The animator goes with the model, so from here on only the log is read.
    Object::Destroy(model.get());
    host.StepFrames(2, kFrame);
    EXPECT_TRUE(host.log().Texts(LogType::Exception).empty());
    EXPECT_TRUE(host.log().Texts(LogType::Error).empty());
}

}  // namespace

// The animator, gentle-animation and popup kinds of GuiController, and the two components behind them.
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "tests/ui_kit/screens/GuiTestSupport.h"
#include "ui_kit/screens/GentleAnimation.h"
#include "ui_kit/screens/GuiPopupTweener.h"

using namespace platform;
using namespace uikit_testing;

namespace {

// The opened and closed counts are shared by all the GUIs a test makes, so a second GUI counts on
// from the first one's events.
struct GuiAnimationTest : GuiTest {
    // A power of two, so the steps add up without rounding: 0.5 s is exactly 32 frames and 0.25 s
    // exactly 16.
    static constexpr double kDt = 1.0 / 64;

    // "Idle" goes to "Opening" on the trigger "open" and to "Closing" on "close"; the clips are named
    // after the triggers, as the GUI's animations find them.
    static Ref<AnimatorController> OpenCloseController(float openLength, float closeLength) {
        // Neither Opening nor Closing has a transition out, so an animator that has entered one of
        // them stays there and its state can still be checked long after the clip has ended.
        return ControllerFromJson(R"({
            "parameters": [{"name": "open", "type": "Trigger"}, {"name": "close", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "states": [
                {"name": "Idle", "clip": "idle", "loop": true, "transitions": [
                    {"to": "Opening", "conditions": [{"parameter": "open", "mode": "If"}]},
                    {"to": "Closing", "conditions": [{"parameter": "close", "mode": "If"}]}]},
                {"name": "Opening", "clip": "open"},
                {"name": "Closing", "clip": "close"}]}]})",
                                  {{"idle", ScaleClip("idle", 1, true)},
                                   {"open", ScaleClip("open", openLength)},
                                   {"close", ScaleClip("close", closeLength)}});
    }
    // Hands the animator back through the reference. Its open clip lasts 0.5 s (32 frames of kDt
    // at speed 1) and its close clip 0.25 s (16 frames).
    TestGui* MakeAnimatorGui(Animator*& animator) {
        TestGui* gui = MakeGui();
        gui->_animationType = GuiController::AnimationType::Animator;
        animator = gui->sceneObject()->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(OpenCloseController(0.5f, 0.25f));
        return gui;
    }
    // A legacy player with an "open" clip of 0.5 s (index 0) and a "close" clip of 0.25 s (index 1),
    // each keying the object's scale x from 0 to 1.
    static GentleAnimation* AddGentle(SceneObject& object) {
        // The order of the AddClip calls fixes the indices that a GUI plays by: clip 0 to open,
        // clip 1 to close.
        auto* animation = object.AddComponent<Animation>();
        animation->AddClip(ScaleClip("open", 0.5f));
        animation->AddClip(ScaleClip("close", 0.25f));
        return object.AddComponent<GentleAnimation>();
    }
};

TEST_F(GuiAnimationTest, AnAnimatorGuiTriggersItsAnimatorsAndWaitsForTheLongestClipAtItsSpeed) {
    Animator* animator = nullptr;
    TestGui* gui = MakeAnimatorGui(animator);
    auto child = MakeUiObject("Child", &gui->transform());
    auto* childAnimator = child->AddComponent<Animator>();
    // The child's open clip is longer than the 0.5 s of the GUI's own animator. A wait that looked
    // only at the GUI's object would end after 0.5 / 1.5 s, about 22 frames, and fail the check at
    // frame 31.
    childAnimator->SetRuntimeAnimatorController(OpenCloseController(0.75f, 0.25f));
    gui->_openSpeed = 1.5f;  // 0.75 s / 1.5: half a second, 32 frames

    gui->AnimateOpen();
    EXPECT_FLOAT_EQ(animator->speed(), 1.5f);
    EXPECT_FLOAT_EQ(childAnimator->speed(), 1.5f);
    host.Step(kDt);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    EXPECT_TRUE(childAnimator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
    // With the step above this makes 31 frames, one short of the half second; the next step is the
    // 32nd and raises the event.
    host.StepFrames(30, kDt);
    EXPECT_EQ(opened, 0);
    host.Step(kDt);
    EXPECT_EQ(opened, 1);

    // A clip name that no animator has gives a time of zero, not an error.
    EXPECT_FLOAT_EQ(gui->GetAnimationTime("missing", 1, false), 0.0f);
    gui->AnimateClose();  // no animation runs now: the close plays
    // Both close clips last 0.25 s, which is 16 frames of 1/64 s.
    host.StepFrames(16, kDt);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuiAnimationTest, ClosingAnAnimatorGuiWhileItOpensEndsAtOnceWithoutTheCloseTrigger) {
    Animator* animator = nullptr;
    TestGui* gui = MakeAnimatorGui(animator);
    gui->AnimateOpen();
    host.StepFrames(5, kDt);
    // Five of the open clip's 32 frames have passed, so the GUI is still waiting. Closing now
    // raises the close event inside the call, with no frame in between.
    gui->AnimateClose();
    EXPECT_EQ(closed, 1);
    // Far more than the 27 frames the open clip had left, so a wait that was still running would
    // have raised its event by now.
    host.StepFrames(60, kDt);
    EXPECT_EQ(opened, 0);  // the open animation's wait was stopped
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opening"));
}

TEST_F(GuiAnimationTest, AnAnimatorGuiWithNothingToWaitForEndsInTheNextFrame) {
    TestGui* bare = MakeGui();
    bare->_animationType = GuiController::AnimationType::Animator;
    // There is no animator on this GUI, yet the event is not raised inside the call: the caller
    // gets control back first and sees it one frame later.
    bare->AnimateOpen();
    EXPECT_EQ(opened, 0);
    host.Step();
    EXPECT_EQ(opened, 1);

    Animator* animator = nullptr;
    TestGui* still = MakeAnimatorGui(animator);
    // A clip length divided by speed 0 gives no usable wait. The GUI logs an error, leaves the
    // animator at speed 1 and ends in the next frame, as if there were nothing to play.
    still->_openSpeed = 0;
    still->AnimateOpen();
    host.Step();
    EXPECT_EQ(opened, 2);
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Tests.TestGui: the \"open\" animation cannot play at speed 0; it ends without waiting"});
}

TEST_F(GuiAnimationTest, AGentleClipIsPosedAtThirtyFramesASecondAndFinishesAfterItsLastFrame) {
    auto object = SceneObject::Create("Posed");
    GentleAnimation* gentle = AddGentle(*object);
    std::vector<std::string> finished, percent;
    gentle->Play("open", [&](const std::string& name) { finished.push_back(name); });
    // The threshold is a share of the clip's frames. With 15 frames, 7 / 15 is about 0.47 and too
    // early, while 8 / 15 is about 0.53 and reports.
    gentle->SetOnPercentPlayed([&](const std::string& name) { percent.push_back(name); }, 0.5f);
    auto scale = [&] { return object->transform().localScale().x; };
    EXPECT_FLOAT_EQ(scale(), 0.0f);  // frame 0 at once
    const double frame = 1.0 / 30;
    host.Step(frame);
    EXPECT_FLOAT_EQ(scale(), 1.0f / 15);  // 15 frames in 0.5 s
    host.StepFrames(6, frame);
    EXPECT_TRUE(percent.empty());  // 7 / 15 < 0.5
    host.Step(frame);
    EXPECT_EQ(percent, std::vector<std::string>{"open"});
    // Frames 9 to 15. The last one poses the clip's end, but finishing takes one more frame
    // change, so the end pose is shown for a whole clip frame before the callback runs.
    host.StepFrames(7, frame);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(finished.empty());
    host.Step(frame);  // the 16th frame change
    EXPECT_EQ(finished, std::vector<std::string>{"open"});
    // Frames 9 to 15 were also past the threshold, so this shows that it is reported once per play
    // and not on each later frame.
    EXPECT_EQ(percent.size(), 1u);
    host.StepFrames(5, frame);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(GuiAnimationTest, AGentleClipAdvancesAtMostOneFrameAnEngineFrameOnRealTime) {
    auto object = SceneObject::Create("Posed");
    GentleAnimation* gentle = AddGentle(*object);
    gentle->Play("open", nullptr);
    Time::SetTimeScale(0);         // real time counts
    host.StepFrames(2, 1.0 / 60);  // 60 frames a second: a pose every other frame
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f / 15);
    // 0.2 s covers six clip frames, but the pose moves only from 1 / 15 to 2 / 15: a hitch slows
    // the clip down and skips no pose.
    host.Step(0.2);  // a long frame still advances one pose
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 2.0f / 15);
}

TEST_F(GuiAnimationTest, ShortAndMissingGentleClipsFinishAtTheFirstFrameChangeOrAtOnce) {
    auto object = SceneObject::Create("Posed");
    auto* animation = object->AddComponent<Animation>();
    // 0.02 s at 30 frames a second is 0.6 of a frame, which counts as 0 frames.
    animation->AddClip(ScaleClip("blink", 0.02f));
    auto* gentle = object->AddComponent<GentleAnimation>();
    std::vector<std::string> finished;
    auto record = [&](const std::string& name) { finished.push_back(name); };
    gentle->Play("blink", record);  // 0 frames: posed at its start
    EXPECT_TRUE(finished.empty());
    host.Step(1.0 / 30);
    EXPECT_EQ(finished, std::vector<std::string>{"blink"});

    gentle->Play("missing", record);
    // The object has a single clip here, so index 3 is out of range just as the name before it is
    // unknown. Both callbacks run inside the calls, with no step in between, so a caller that
    // waits for the end is never left hanging.
    gentle->PlayClipByIndex(3, record);
    EXPECT_EQ(finished, (std::vector<std::string>{"blink", "", ""}));

    // 1e30 s at 30 frames a second is 3e31 frames, and converting such a float to int is undefined
    // in C++. The clip has to keep playing, so the three finishes recorded above stay three.
    animation->AddClip(ScaleClip("endless", 1e30f));  // more frames than an int counts
    gentle->Play("endless", record);
    host.StepFrames(3, 1.0 / 30);
    EXPECT_EQ(finished.size(), 3u);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(GuiAnimationTest, StoppingOrUnspawningAGentleAnimationDropsItsClipAndCallbacks) {
    auto object = SceneObject::Create("Posed");
    GentleAnimation* gentle = AddGentle(*object);
    int calls = 0;
    // All three ways run on one component, so the second and third passes also show that it can
    // play again after Stop and after OnUnspawn.
    for (int way = 0; way < 3; ++way) {
        gentle->Play("close", [&](const std::string&) { ++calls; });
        // With a threshold of 0 the callback would be due at the earliest chance, so even one
        // frame of playing on would show in calls.
        gentle->SetOnPercentPlayed([&](const std::string&) { ++calls; }, 0);
        if (way == 0) gentle->Stop();
        if (way == 1) gentle->OnUnspawn();
        if (way == 2) gentle->Dispose();
        // The close clip would finish at its 8th frame change, well within these 20 frames. The
        // scale stays at 0, the pose Play set at once.
        host.StepFrames(20, 1.0 / 30);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.0f);
}

TEST_F(GuiAnimationTest, AGentleGuiFindsItsAnimationAtTheFirstFrameAndPlaysClipZeroAndOne) {
    TestGui* gui = MakeGui();
    gui->_animationType = GuiController::AnimationType::GentleAnimation;
    auto child = MakeUiObject("Panel", &gui->transform());
    AddGentle(*child);
    host.Step(1.0 / 30);  // the first frame finds the child's animation
    // A GUI closed as soon as it has opened plays its close clip to the end.
    gui->OnOpen.Clear();
    // The handlers were cleared just before, so this one has to count opened itself. It starts the
    // close clip from inside the open clip's finish callback, so ending the open clip must not
    // wipe out what the callback has just started.
    gui->OnOpen.Add(Delegate<void()>("GuiTest", "CloseWhenOpened", [&] {
        ++opened;
        gui->AnimateClose();
    }));
    gui->AnimateOpen();
    host.StepFrames(15, 1.0 / 30);
    EXPECT_EQ(opened, 0);
    host.Step(1.0 / 30);
    EXPECT_EQ(opened, 1);
    // 0.25 s at 30 frames a second is 7.5, cut down to 7 frames; the 8th frame change finishes the
    // clip.
    host.StepFrames(7, 1.0 / 30);  // the close clip: 7 frames
    EXPECT_EQ(closed, 0);
    host.Step(1.0 / 30);
    EXPECT_EQ(closed, 1);
    // Seven frames of 1/30 s cover only about 0.233 s of the 0.25 s clip, yet the object ends at
    // full scale: poses are spread over the frame count, so the last one is the clip's true end.
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.0f);
}

TEST_F(GuiAnimationTest, AGentleAnimationOutsideTheGuiOutlivingItRaisesNothing) {
    auto outside = SceneObject::Create("Outside");
    GentleAnimation* gentle = AddGentle(*outside);
    TestGui* gui = MakeGui();
    gui->_animationType = GuiController::AnimationType::GentleAnimation;
    gui->_gentleAnimation = gentle;
    gui->AnimateOpen();
    // The GUI goes while its open clip is still playing on an object that it does not own. The 20
    // frames below take the clip past its finish at the 16th, when the destroyed GUI must not be
    // called back.
    Object::DestroyImmediate(gui->sceneObject().get());
    host.StepFrames(20, 1.0 / 30);
    EXPECT_EQ(opened, 0);
    EXPECT_FLOAT_EQ(outside->transform().localScale().x, 1.0f);  // the clip itself played on
}

TEST_F(GuiAnimationTest, WithoutTheirComponentsGentleAndPopupGuisWarnAndRaiseTheirEventsAtOnce) {
    TestGui* gentle = MakeGui();
    gentle->_animationType = GuiController::AnimationType::GentleAnimation;
    gentle->AnimateClose();  // closing before the first frame: the animation is not looked up
    host.Step();
    // The animation arrives after the GUI's first frame, when the lookup has already been done, so
    // the open below still finds none and warns again.
    auto panel = MakeUiObject("Panel", &gentle->transform());
    AddGentle(*panel);
    gentle->AnimateOpen();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);

    TestGui* popup = MakeGui();
    popup->_animationType = GuiController::AnimationType::PopupTweener;
    popup->AnimateOpen();
    EXPECT_EQ(opened, 2);
    // One warning for each call, in call order: the close, the open, then the popup's open.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{Gray("No GentleAnimation for Tests.TestGui"),
                                                    Gray("No GentleAnimation for Tests.TestGui"),
                                                    Gray("No PopupFX for Tests.TestGui")}));
}

// Builds a popup with four elements: active, inactive, active and missing. Indices in items match
// those in elements, so Scale(1) is the inactive one.
struct PopupTest : GuiAnimationTest {
    GuiPopupTweener* popup = nullptr;
    std::vector<Ref<SceneObject>> items;

    void SetUp() override {
        auto object = MakeUiObject("Popup");
        popup = object->AddComponent<GuiPopupTweener>();
        for (const char* name : {"First", "Hidden", "Last"}) {
            items.push_back(MakeUiObject(name, &object->transform()));
            // The pointer leads to the object's own transform and not into the vector, so it stays
            // valid when items grows; the references in items keep the objects alive for the test.
            popup->elements.emplace_back(&items.back()->transform());
        }
        popup->elements.emplace_back();  // a missing element is skipped
        items[1]->SetActive(false);
    }
    float Scale(int i) const { return items[i]->transform().localScale().x; }
};

TEST_F(PopupTest, ElementsPopInOneAfterAnotherAndEndAtExactlyOne) {
    // The test steps the frames itself and does not wait for the tween's result. The starting
    // scales are set inside the call: 0.3 for the element that pops first, 0 for the one still
    // waiting its turn.
    popup->StartOpenTween().Forget();
    EXPECT_FLOAT_EQ(Scale(0), 0.3f);
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);  // inactive: untouched
    EXPECT_FLOAT_EQ(Scale(2), 0.0f);
    // 0.25 s, just short of the 0.3 s between two starts. The inactive element takes up no turn,
    // or the last one would start only at 0.6 s.
    host.StepFrames(5, 0.05);
    EXPECT_GT(Scale(0), 0.3f);
    EXPECT_FLOAT_EQ(Scale(2), 0.0f);
    host.Step(0.05);  // 0.3 s: the next active element starts
    EXPECT_GE(Scale(2), 0.3f);
    host.StepFrames(20, 0.05);
    // Compared exactly, without a float tolerance: a finished pop must leave no rounding error in
    // the scale.
    EXPECT_EQ(Scale(0), 1.0f);
    EXPECT_EQ(Scale(2), 1.0f);
}

TEST_F(PopupTest, CancellingOrRestartingCompletesTheRunningPops) {
    popup->StartOpenTween().Forget();
    host.Step(0.05);
    // Cancelling jumps the pop to its end. Stopping it where it was would leave the element at a
    // partial scale.
    popup->CancelTween();
    EXPECT_EQ(Scale(0), 1.0f);
    popup->StartOpenTween().Forget();
    EXPECT_FLOAT_EQ(Scale(0), 0.3f);

    popup->animationCurve = AnimationCurve();
    // The first element is in mid-pop from the start above. A curve without keys gives no scales
    // to play, so this start logs an error, and the element must still come to rest at 1.
    popup->StartOpenTween().Forget();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Popup: the popup's animation curve has no keys"});
    host.StepFrames(30, 0.05);
    EXPECT_EQ(Scale(0), 1.0f);
}

TEST_F(PopupTest, APopupGuiOpensAtOnceAndClosesWithTheCrossFade) {
    TestGui* gui = MakeGui();
    gui->_animationType = GuiController::AnimationType::PopupTweener;
    gui->_popupTweener = popup;
    gui->AnimateOpen();
    // The event does not wait for the pops: the first element is still at its starting scale of
    // 0.3.
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(Scale(0), 0.3f);
    gui->AnimateClose();
    EXPECT_EQ(Alpha(*gui), 1.0f);
    // The fade takes 16 frames, 0.25 s, to bring the alpha from 1 to 0, and the close event
    // follows one frame after that.
    host.StepFrames(16, kDt);
    EXPECT_EQ(Alpha(*gui), 0.0f);
    host.Step(kDt);
    EXPECT_EQ(closed, 1);
}

}  // namespace

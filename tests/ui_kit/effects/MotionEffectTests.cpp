// Slides, pop-ins and the private desaturated material, on the host's manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Shader.h"
#include "platform/tween/Ease.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiBuilders.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/effects/GuiEffect.h"
#include "ui_kit/effects/LabelPopupFx.h"
#include "ui_kit/effects/SaturatedSprite.h"
#include "ui_kit/effects/UIWindowPopupFx.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Carries no code of its own: AnimateSlide is static and only returns a routine, so the tests need
// some behaviour to run it on.
class RoutineOwner final : public Behaviour {};

// Like the effect tests, this relies on the order of its members: types registered, then the host,
// then the objects that live in it.
class MotionTest : public ::testing::Test {
protected:
    bool registered_ = (RegisterUiKitTypes(), true);
    TestHost host;
    Ref<SceneObject> canvas = MakeCanvas();
    RoutineOwner* owner = SceneObject::Create("Owner")->AddComponent<RoutineOwner>();
};

// Each step moves the panel by elapsed / duration of the gap that is left, not of the whole way.
// With steps of 0.125 s and a duration of 0.5 s: 0 + 100 * 0.25 = 25, then 25 + 75 * 0.5 = 62.5,
// then 62.5 + 37.5 * 0.75 = 90.625, then 100. Elapsed is then exactly 0.5, which does not yet end
// the slide, so one more step stays at 100 before the finish.
TEST_F(MotionTest, ASlideClosesTheRemainingGapAndFinishesOneStepAfterItsDuration) {
    struct Case {
        const char* name;
        Vector2 start, target;
        std::vector<float> xAfterEachStep;  // the first is right after the start
    };
    const std::vector<Case> cases = {
        {"moving", {0, 0}, {100, 0}, {25, 62.5f, 90.625f, 100, 100}},
        {"already at the target", {100, 0}, {100, 0}, {100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> panel = MakeRect(*canvas, "Panel", {c.start.x, c.start.y, 10, 10});
        // The slide makes its first move inside StartRoutine and uses the current frame's delta
        // time, so a frame of 0.125 s has to come first.
        host.Step(0.125);
        int finished = 0;
        StartRoutine(*owner, GuiEffect::AnimateSlide(Ref<ui::RectTransform>(&RectOf(*panel)), c.target, 0.5f,
                                                     [&] { ++finished; }));
        for (size_t i = 0; i < c.xAfterEachStep.size(); ++i) {
            // Entry 0 is read without a step, since it belongs to the move made during the start.
            if (i > 0) host.Step(0.125);
            EXPECT_FLOAT_EQ(RectOf(*panel).anchoredPosition().x, c.xAfterEachStep[i]) << "step " << i;
            EXPECT_EQ(finished, 0);
        }
        host.Step(0.125);
        EXPECT_EQ(finished, 1) << "the step after elapsed passed 0.5 s ends it";
        EXPECT_EQ(RectOf(*panel).anchoredPosition(), c.target);
    }
}

TEST_F(MotionTest, ASlideOfNoDurationLandsAtOnceEvenWhileTimeStands) {
    Ref<SceneObject> panel = MakeRect(*canvas, "Panel", {0, 0, 10, 10});
    // The step below makes the zero scale count for the current frame, so the slide starts with a
    // delta time of 0 and a duration of 0.
    Time::SetTimeScale(0);
    host.Step(0.125);
    bool finished = false;
    StartRoutine(*owner, GuiEffect::AnimateSlide(Ref<ui::RectTransform>(&RectOf(*panel)), {40, 20}, 0.0f,
                                                 [&] { finished = true; }));
    host.Step(0.125);
    EXPECT_EQ(RectOf(*panel).anchoredPosition(), Vector2(40, 20)) << "no 0 / 0 on a frame without time";
    EXPECT_FALSE(finished) << "scaled time has not passed the duration yet";
    // With time running again, the first step takes elapsed above 0 and the second one finds it
    // past the duration and finishes.
    Time::SetTimeScale(1);
    host.Step(0.125);
    host.Step(0.125);
    EXPECT_TRUE(finished);

    // Without onFinish it simply ends.
    RoutineHandle handle =
        StartRoutine(*owner, GuiEffect::AnimateSlide(Ref<ui::RectTransform>(&RectOf(*panel)), {0, 0}, 0.0f, nullptr));
    // The position is reached during the start; the steps let the routine notice that its time is
    // over and end.
    host.StepFrames(2, 0.125);
    EXPECT_FALSE(IsRoutineRunning(handle));
    EXPECT_EQ(RectOf(*panel).anchoredPosition(), Vector2(0, 0));
}

TEST_F(MotionTest, ALabelPopsInStaysPopsOutAndDeactivatesEachTimeItIsEnabled) {
    Ref<SceneObject> label = MakeRect(*canvas, "Label", {0, 0, 10, 10});
    // Switched off before the effect is added, so that the pop-in starts with SetActive below and
    // not already on adding.
    label->SetActive(false);
    label->AddComponent<LabelPopupFx>();
    // The first round leaves the label at scale zero. The second must run just the same, so the
    // pop-in has to work from fixed scales and not from the one it finds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        label->SetActive(true);
        // The start scale is set inside SetActive, before any frame runs, so the label is not seen
        // at full size first.
        EXPECT_EQ(label->transform().localScale(), Vector3(0.3f, 0.3f, 0.3f));
        host.StepFrames(2, 0.125);  // half way in: out-back overshoots
        EXPECT_NEAR(label->transform().localScale().x, 0.3f + 0.7f * EvaluateEase(Ease::OutBack, 0.5f), 1e-5f);
        host.StepFrames(2, 0.125);  // 0.5 s in
        EXPECT_EQ(label->transform().localScale(), Vector3::one());
        // Twelve steps of 0.125 s since enabling: 0.5 s for the pop-in and 1 s of being shown, so
        // the way out is just about to begin.
        host.StepFrames(8, 0.125);  // 1.5 s in: shown for 1 s
        EXPECT_EQ(label->transform().localScale(), Vector3::one());
        host.StepFrames(2, 0.125);  // half way out: in-back swells first
        EXPECT_NEAR(label->transform().localScale().x, 1 - EvaluateEase(Ease::InBack, 0.5f), 1e-5f);
        host.Step(0.125);
        // Step 15, at 1.875 s: the label stays active until the way out is complete, and the next
        // step reaches 0.5 + 1 + 0.5 = 2 s.
        EXPECT_TRUE(label->activeSelf());
        host.Step(0.125);  // 2 s in
        EXPECT_EQ(label->transform().localScale(), Vector3::zero());
        EXPECT_FALSE(label->activeSelf());
    }
}

// A window with four elements: A at index 0, Hidden at 1, B at 2 and C at 3. Hidden is inactive,
// so A, B and C are the first, second and third to take part. Every end event is noted as the
// number of frames since the last Start.
class WindowPopupTest : public MotionTest {
protected:
    WindowPopupTest() {
        Ref<SceneObject> window = MakeRect(*canvas, "Window", {0, 0, 100, 100});
        fx = window->AddComponent<UIWindowPopupFx>();
        for (const char* name : {"A", "Hidden", "B", "C"}) {
            Ref<SceneObject> e = MakeRect(*window, name, {0, 0, 10, 10});
            fx->elements.emplace_back(&e->transform());
            elements.push_back(e);
        }
        // A scale other than 1 shows that a pop-in works relative to the element's own scale: A
        // starts at 0.3 * 2 = 0.6 and has to return to 2.
        elements[0]->transform().SetLocalScale(Vector3(2, 2, 2));
        elements[1]->SetActive(false);
        fx->EffectEnded.AddListener([this] { endedAtFrame.push_back(Time::frameCount() - startFrame); });
    }
    void Start() {
        // Taken before StartFx, so that events raised inside that call are counted as frame 0 of
        // the new run.
        startFrame = Time::frameCount();
        fx->StartFx();
    }
    UIWindowPopupFx* fx = nullptr;
    std::vector<Ref<SceneObject>> elements;
    std::vector<int> endedAtFrame;
    int startFrame = 0;
};

TEST_F(WindowPopupTest, ActiveElementsSettleOneAfterAnotherWithOneEventEach) {
    Start();
    EXPECT_EQ(elements[0]->transform().localScale(), Vector3(0.6f, 0.6f, 0.6f));
    EXPECT_EQ(elements[2]->transform().localScale(), Vector3(0.3f, 0.3f, 0.3f));
    // A goes from 0.6 to 2, a way of 1.4, and after 0.2 of its 0.5 s the ease is read at 0.4.
    host.StepFrames(2, 0.1);  // out-back, 0.2 of 0.5 s for the first
    EXPECT_NEAR(elements[0]->transform().localScale().x, 0.6f + 1.4f * EvaluateEase(Ease::OutBack, 0.4f), 1e-5f);
    host.StepFrames(8, 0.1);
    // All three start to grow together, and each active element takes 0.2 s longer than the one
    // before: 0.5, 0.7 and 0.9 s, which are frames 5, 7 and 9 at 0.1 s each.
    EXPECT_EQ(endedAtFrame, (std::vector<int>{5, 7, 9})) << "0.5, 0.7 and 0.9 s; the inactive one adds nothing";
    EXPECT_EQ(elements[0]->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(elements[3]->transform().localScale(), Vector3::one());
    EXPECT_EQ(elements[1]->transform().localScale(), Vector3::one()) << "inactive elements take no part";
}

TEST_F(WindowPopupTest, StartingAgainCompletesTheRunningPopInsFirst) {
    Start();
    host.StepFrames(2, 0.1);
    endedAtFrame.clear();
    // The first run is only 0.2 s old here, so all three pop-ins are still running and have to be
    // completed by this call.
    Start();
    EXPECT_EQ(endedAtFrame, (std::vector<int>{0, 0, 0})) << "each running pop-in completes inside the call";
    // Completing first puts A back to 2, so the new start is 0.3 * 2 again. Starting from the
    // half-grown scale would make the window settle at a wrong size.
    EXPECT_EQ(elements[0]->transform().localScale(), Vector3(0.6f, 0.6f, 0.6f)) << "from its final scale again";
    host.StepFrames(10, 0.1);
    EXPECT_EQ(endedAtFrame, (std::vector<int>{0, 0, 0, 5, 7, 9}));

    endedAtFrame.clear();
    Start();
    host.Step(0.1);
    // Cancelling completes rather than stops: each element jumps to its final scale and raises its
    // event, all in frame 1.
    fx->CancelFx();
    EXPECT_EQ(endedAtFrame, (std::vector<int>{1, 1, 1}));
    for (int i : {0, 2, 3})
        EXPECT_EQ(elements[i]->transform().localScale(), i == 0 ? Vector3(2, 2, 2) : Vector3::one());
    // Long enough for the cancelled pop-ins to have ended by themselves, had they still been
    // running.
    host.StepFrames(10, 0.1);
    EXPECT_EQ(endedAtFrame.size(), 3u) << "cancelled pop-ins do not end twice";
}

TEST_F(WindowPopupTest, AMissingElementIsPassedOverWithAnError) {
    // The empty reference goes between A and Hidden. The end frames stay 5, 7 and 9, so a missing
    // element uses up no delay, while the error names its index in the list.
    fx->elements.insert(fx->elements.begin() + 1, Ref<Transform>());
    Start();
    host.StepFrames(10, 0.1);
    EXPECT_EQ(endedAtFrame, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"<color=#adadad>UIWindowPopupFx on 'Window': element 1 is missing</color>"});
}

// An element's time is animationTime plus the delay times the number of active elements before it.
// With 0.5 and -0.375 these are 0.5, 0.125 and -0.25 s; the third is C, which the error calls
// element 3 by its place in the list. One such time refuses the whole pop-in, even for the
// elements whose own times are fine.
TEST_F(WindowPopupTest, TimesBelowZeroChangeNothingButANegativeDelayThatStaysAboveZeroRuns) {
    struct Case {
        const char* name;
        float animationTime, delay;
        std::string error;  // empty: it runs
        std::vector<int> endedAtFrame;
    };
    const std::string refused = "; a time must be 0 or more, the pop-in is not started";
    const std::vector<Case> cases = {
        {"a negative duration",
         -1,
         0.2f,
         "element 0 would take -1 s (animationTime -1, delayBetweenElements 0.2)" + refused,
         {}},
        {"no number",
         std::nanf(""),
         0.2f,
         "element 0 would take NaN s (animationTime NaN, delayBetweenElements 0.2)" + refused,
         {}},
        {"a delay that takes the last one below 0",
         0.5f,
         -0.375f,
         "element 3 would take -0.25 s (animationTime 0.5, delayBetweenElements -0.375)" + refused,
         {}},
        {"a delay that keeps every time above 0", 0.5f, -0.125f, "", {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the log and the recorded events are emptied for each of
        // them.
        host.log().Clear();
        endedAtFrame.clear();
        fx->animationTime = c.animationTime;
        fx->delayBetweenElements = c.delay;
        Start();
        if (!c.error.empty()) {
            // The times have to be checked before any element is touched, or the first ones would
            // be left small.
            EXPECT_EQ(elements[0]->transform().localScale(), Vector3(2, 2, 2)) << "nothing is shrunk";
            EXPECT_EQ(elements[3]->transform().localScale(), Vector3::one());
        }
        host.StepFrames(10, 0.1);
        // The delay of -0.125 gives 0.5, 0.375 and 0.25 s, so the last element ends first: C in
        // frame 3, B in frame 4 and A in frame 5.
        EXPECT_EQ(endedAtFrame, c.endedAtFrame);
        EXPECT_EQ(host.log().Texts(LogType::Error),
                  c.error.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{"<color=#adadad>UIWindowPopupFx on 'Window': " + c.error +
                                                             "</color>"});
    }
}

TEST_F(MotionTest, ALabelWithATimeBelowZeroIsLeftAsItIs) {
    struct Case {
        const char* name;
        float animationTime, showDuration;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"pop-in", -0.5f, 1, "animationTime is -0.5"},
        {"stay", 0.5f, std::nanf(""), "showDuration is NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.log().Clear();
        Ref<SceneObject> label = MakeRect(*canvas, "Label", {0, 0, 10, 10});
        // Inactive while the component is added, so the times can be set before the label is
        // enabled and reads them.
        label->SetActive(false);
        auto* popup = label->AddComponent<LabelPopupFx>();
        popup->animationTime = c.animationTime;
        popup->showDuration = c.showDuration;
        label->SetActive(true);
        // 3.75 s, well beyond the 2 s of a normal run: a label that had started with its default
        // times would be switched off by now.
        host.StepFrames(30, 0.125);
        EXPECT_EQ(label->transform().localScale(), Vector3::one());
        // A refused label stays visible at full size instead of vanishing.
        EXPECT_TRUE(label->activeSelf());
        EXPECT_EQ(host.log().Texts(LogType::Error),
                  std::vector<std::string>{"<color=#adadad>LabelPopupFx on 'Label': " + c.error +
                                           ", a time must be 0 or more; the pop-in is not started</color>"});
    }
}

TEST_F(MotionTest, ASaturatedSpriteDestroysOnlyItsOwnCopy) {
    Ref<Material> shared = New<Material>(Shader::Find("UI"));
    Ref<Material> desaturate = New<Material>(Shader::Find("UI"));
    ui::Image* image = MakeImage(*canvas, "Icon", {0, 0, 10, 10}, Color::white());
    image->SetMaterial(shared);
    auto* sprite = image->sceneObject()->AddComponent<SaturatedSprite>();
    // Set after adding the component but before the first step, which is soon enough: the copy is
    // made by the end of that step.
    sprite->saturatedImage = Ref<ui::Image>(image);
    host.Step();
    ASSERT_NE(image->material(), nullptr);
    EXPECT_NE(image->material(), shared.get());
    EXPECT_EQ(image->material(), sprite->material());
    // The switch is set on the copy only. The same property on the shared material must stay 0, or
    // every graphic using it would change.
    EXPECT_EQ(image->material()->GetFloat("_Desaturate"), 1.0f);
    EXPECT_EQ(shared->GetFloat("_Desaturate"), 0.0f) << "the shared material is untouched";
    // This reference turns false once the material is destroyed, so it can tell later what became
    // of the copy.
    Ref<Material> copy(sprite->material());

    Ref<SceneObject> effectObject = SceneObject::Create("GuiEffect");
    effectObject->AddComponent<GuiEffect>()->desaturateMaterial = desaturate;
    // The image now shows a different material from the sprite's copy, so the sprite must destroy
    // the copy it remembers and not whatever the image shows at that time.
    GuiEffect::Desaturate(*image->sceneObject(), effectObject);
    ASSERT_EQ(image->material(), desaturate.get());
    Object::Destroy(sprite);
    // Destruction is carried out at the end of the frame, hence the step before the checks.
    host.Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(desaturate) << "the material the image shows now belongs to others";
    EXPECT_TRUE(shared);

    // Without an image there is nothing to copy.
    host.log().Clear();
    // The missing image is reported once the frame runs, and the error names the object.
    Ref<SceneObject> bare = SceneObject::Create("Bare");
    bare->AddComponent<SaturatedSprite>();
    host.Step();
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"<color=#adadad>SaturatedSprite on 'Bare': saturatedImage is not set</color>"});
}

}  // namespace

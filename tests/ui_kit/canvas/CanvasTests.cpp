/*
 * Checks the static and dynamic canvases, the blocking of input while GUIs open or close, and the
 * fitting of rectangles to the screen's safe area. Tests build a canvas in code, set the screen
 * size or an animator's time, and step frames by hand, because much of the behaviour waits for the
 * first frame or trails an animator by a frame. InputBlockTest adds a ready static canvas whose
 * alpha group shows the result: input is blocked when the group isn't interactable.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Screen.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/canvas/DynamicCanvas.h"
#include "ui_kit/canvas/SafeArea.h"
#include "ui_kit/canvas/SafeAreaFitter.h"
#include "ui_kit/canvas/StaticCanvas.h"

using namespace platform;
using namespace uikit_testing;

namespace {

using CanvasTest = UiKitTest;

TEST_F(CanvasTest, TheFirstStaticCanvasIsTheInstanceAndLaterOnesDestroyThemselves) {
    EXPECT_EQ(StaticCanvas::Instance(), nullptr);
    StaticCanvas* first = MakeStaticCanvas(0, "First");
    EXPECT_EQ(StaticCanvas::Instance(), first);
    EXPECT_TRUE(first->sceneObject()->persistent());
    EXPECT_EQ(first->CanvasObject(), first->GetComponent<ui::Canvas>());
    EXPECT_EQ(first->CanvasUiRect(), first->GetComponent<ui::RectTransform>());

    StaticCanvas* second = MakeStaticCanvas(0, "Second");
    // The second object is gone after the next frame, so a reference is kept to compare with none
    // afterwards.
    Ref<SceneObject> secondObject = second->sceneObject();
    EXPECT_EQ(StaticCanvas::Instance(), first);
    EXPECT_FALSE(secondObject->persistent());  // it never ran the base creation
    host.Step();
    EXPECT_TRUE(secondObject == none);
    EXPECT_EQ(StaticCanvas::Instance(), first);

    Object::DestroyImmediate(first->sceneObject().get());
    EXPECT_EQ(StaticCanvas::Instance(), nullptr);  // a destroyed instance reads as absent
}

// The factor is width / 1080: 1440 / 1080 = 1.3333 and 720 / 1080 = 0.6667. Each scaler starts at
// 2, a value no computed case yields, so an untouched scaler can be told from a written one.
TEST_F(CanvasTest, AConstantPixelSizeScalerGetsTheScreenWidthOver1080AtTheFirstFrame) {
    struct Case {
        int width;
        ui::ScaleMode mode;
        float expected;
    };
    const Case cases[] = {
        {1080, ui::ScaleMode::ConstantPixelSize, 1.0f},
        {1440, ui::ScaleMode::ConstantPixelSize, 1.3333334f},
        {720, ui::ScaleMode::ConstantPixelSize, 0.6666667f},
        {1440, ui::ScaleMode::ScaleWithScreenSize, 2.0f},  // left as it was
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, 1920);
        auto object = MakeUiObject("Canvas");
        object->AddComponent<ui::Canvas>();
        auto* scaler = object->AddComponent<ui::CanvasScaler>();
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScaleFactor(2.0f);
        object->AddComponent<DynamicCanvas>();
        EXPECT_FLOAT_EQ(scaler->scaleFactor(), 2.0f) << c.width;  // not before the first frame
        host.Step();
        EXPECT_FLOAT_EQ(scaler->scaleFactor(), c.expected) << c.width;
        Object::DestroyImmediate(object.get());
    }
}

// A missing scaler must not stop the canvas: the error comes while the component is added, the
// canvas still becomes the instance, and its reference resolution reads as zero. It is not made
// persistent, though.
TEST_F(CanvasTest, WithoutAScalerTheCanvasLogsAndStaysInItsScene) {
    auto object = MakeUiObject("Bare");
    object->AddComponent<ui::Canvas>();
    auto* canvas = object->AddComponent<StaticCanvas>();
    EXPECT_EQ(Errors(), std::vector<std::string>{Gray("No canvas scaler found on Bare")});
    EXPECT_FALSE(object->persistent());
    EXPECT_EQ(StaticCanvas::Instance(), canvas);
    EXPECT_EQ(canvas->ReferenceResolution(), Vector2(0, 0));
    host.Step();  // the first-frame step has no scaler to set
}

TEST_F(CanvasTest, TheFadeCoverIsTheEditorSetAlphaGroup) {
    StaticCanvas* canvas = MakeStaticCanvas();
    EXPECT_EQ(canvas->FadeCanvasGroup(), nullptr);
    auto cover = MakeUiObject("Fade", &canvas->transform());
    auto* group = cover->AddComponent<ui::CanvasGroup>();
    canvas->fadeCanvasGroup = group;
    EXPECT_EQ(canvas->FadeCanvasGroup(), group);
    // The field takes an object of another type too; the getter checks the type, so a scene object
    // reads as no cover.
    canvas->fadeCanvasGroup = cover;  // not an alpha group
    EXPECT_EQ(canvas->FadeCanvasGroup(), nullptr);
}

}  // namespace

namespace {

// A static canvas with one GUI child whose animator has the states "Idle", "Open" and "Close" (one
// second clips each) and is held still (speed 0), so tests place it at a normalized time with Play.
struct InputBlockTest : UiKitTest {
    StaticCanvas* canvas = MakeStaticCanvas();
    ui::CanvasGroup* group = canvas->GetComponent<ui::CanvasGroup>();

    // Builds the controller text with the states a case needs. The states name the same clip,
    // which AddGui resolves. A speed of -1 is written as -1.000000, which JSON accepts.
    static std::string Controller(bool openLoops, bool withClose, float openSpeed) {
        std::string states = R"({"name": "Idle", "clip": "clip", "loop": true},
            {"name": "Open", "clip": "clip", "speed": )" +
                             std::to_string(openSpeed) + R"(, "loop": )" + std::string(openLoops ? "true" : "false") +
                             "}";
        if (withClose) states += R"(, {"name": "Close", "clip": "clip"})";
        return R"({"layers": [{"name": "Base Layer", "states": [)" + states + "]}]}";
    }
    // openSpeed is the speed of the Open state, written in the controller; the animator's own
    // speed is then set to 0 so that time stays where Place puts it. Keep the two apart: a state
    // speed of 0 or -1 must prevent a block, while the animator's 0 must not.
    Animator* AddGui(const std::string& name, bool openLoops = false, bool withClose = true, float openSpeed = 1) {
        auto object = MakeUiObject(name, &canvas->transform());
        auto* animator = object->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(
            ControllerFromJson(Controller(openLoops, withClose, openSpeed), {{"clip", ScaleClip("clip", 1)}}));
        animator->SetSpeed(0);
        return animator;
    }
    // The animator takes a request in its own step, after the canvas's update: the canvas sees it a
    // frame later.
    void Place(Animator& animator, const char* state, float time) {
        animator.Play(state, 0, time);
        host.StepFrames(2);
    }
};

// A state is under way strictly between normalized times 0 and 1, so Open at 0.5 blocks while 0, 1
// and 1.5 don't. Idle at 0.5 shows that the state's name counts too.
TEST_F(InputBlockTest, OnlyAnOpenOrCloseStateUnderWayBlocksInput) {
    Animator* animator = AddGui("Dialog");
    host.Step();  // the child count changed: the animators are collected
    struct Case {
        const char* state;
        float time;
        bool blocks;
    };
    const Case cases[] = {{"Open", 0.0f, false}, {"Open", 0.5f, true},  {"Open", 1.0f, false},
                          {"Open", 1.5f, false}, {"Close", 0.5f, true}, {"Idle", 0.5f, false}};
    for (const Case& c : cases) {
        Place(*animator, c.state, c.time);
        EXPECT_EQ(group->interactable(), !c.blocks) << c.state << " at " << c.time;
    }
}

TEST_F(InputBlockTest, LoopingStillOrReversedOpenStatesAndAnimatorsWithoutACloseStateNeverBlock) {
    Animator* looping = AddGui("Looping", true);
    Animator* openOnly = AddGui("OpenOnly", false, false);
    Animator* still = AddGui("Still", false, true, 0);
    Animator* reversed = AddGui("Reversed", false, true, -1);
    host.Step();
    // The animators are placed in turn and not reset, so by the last pass all four have been put
    // in Open at 0.5 and still none may block.
    for (Animator* animator : {looping, openOnly, still, reversed}) {
        Place(*animator, "Open", 0.5f);
        EXPECT_TRUE(group->interactable()) << animator->objectName();
    }
}

TEST_F(InputBlockTest, TheForcedBlockHoldsAndARecollectionFrameLeavesTheFlagAlone) {
    host.Step();
    canvas->SetInputBlock(true);
    host.Step();
    EXPECT_FALSE(group->interactable());
    canvas->SetInputBlock(false);
    host.Step();
    EXPECT_TRUE(group->interactable());

    // A new child makes the canvas spend one frame collecting animators, so the block for Open at
    // 0.5 shows only after the second step.
    Animator* late = AddGui("Late");
    late->Play("Open", 0, 0.5f);
    host.Step();  // re-collection: the flag is not touched
    EXPECT_TRUE(group->interactable());
    host.Step();
    EXPECT_FALSE(group->interactable());  // the new GUI's animator was found
}

// Unlike the static canvas, a later dynamic canvas takes over as the instance and the earlier one
// lives on.
TEST_F(CanvasTest, TheDynamicCanvasFollowsTheLastOneAndSwitchesItsChildrensLayers) {
    auto MakeDynamic = [](const std::string& name) {
        auto object = MakeUiObject(name);
        object->AddComponent<ui::Canvas>();
        object->AddComponent<ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        return object->AddComponent<DynamicCanvas>();
    };
    DynamicCanvas* first = MakeDynamic("First");
    DynamicCanvas* second = MakeDynamic("Second");
    EXPECT_EQ(DynamicCanvas::Instance(), second);
    EXPECT_TRUE(first->sceneObject()->IsAlive());
    EXPECT_EQ(second->Resolution(), Vector2(1080, 1920));

    auto persistent = MakeUiObject("Persistent", &second->transform());
    second->_persistentContainer = persistent->GetComponent<ui::RectTransform>();
    EXPECT_EQ(second->PersistentContainer(), persistent->GetComponent<ui::RectTransform>());
    EXPECT_EQ(second->TemporaryContainer(), nullptr);

    auto* withLayer = persistent->AddComponent<ui::Canvas>();
    auto inactive = MakeUiObject("Inactive", &second->transform());
    auto* inactiveLayer = inactive->AddComponent<ui::Canvas>();
    inactive->SetActive(false);
    MakeUiObject("NoLayer", &second->transform());
    // Three children cover the cases: an active one with a canvas is switched, an inactive one is
    // passed over, and one without a canvas must be tolerated.
    second->SetCanvasesEnabled(false);
    EXPECT_FALSE(withLayer->enabled());
    EXPECT_TRUE(inactiveLayer->enabled());
    second->SetCanvasesEnabled(true);
    EXPECT_TRUE(withLayer->enabled());

    Object::DestroyImmediate(first->sceneObject().get());
    EXPECT_EQ(DynamicCanvas::Instance(), nullptr);  // any dynamic canvas's destruction clears it
}

// Anchors are the safe area's corners over the screen size: min is (50 / 1000, 100 / 2000) =
// (0.05, 0.05) and max is ((50 + 900) / 1000, (100 + 1800) / 2000) = (0.95, 0.95). A later change
// of the safe area isn't picked up.
TEST_F(CanvasTest, SafeAreaAnchorsTheRectangleOnceAtTheEndOfTheFirstFrame) {
    Screen::SetSize(1000, 2000);
    Screen::SetSafeArea(Rect(50, 100, 900, 1800));
    auto object = MakeUiObject("Safe");
    auto* safe = object->AddComponent<SafeArea>();
    auto* rect = object->GetComponent<ui::RectTransform>();
    host.Step();
    EXPECT_EQ(safe->safeAreaRect, Rect(50, 100, 900, 1800));
    EXPECT_EQ(rect->anchorMin(), Vector2(0.05f, 0.05f));
    EXPECT_EQ(rect->anchorMax(), Vector2(0.95f, 0.95f));
    Screen::SetSafeArea(Rect(0, 0, 1000, 2000));
    host.Step();
    EXPECT_EQ(rect->anchorMin(), Vector2(0.05f, 0.05f));  // once only
}

// Without a rectangle there is nothing to anchor, so the whole object goes, not just the
// component, and the error names it.
TEST_F(CanvasTest, SafeAreaWithoutARectangleDestroysItsObject) {
    auto object = SceneObject::Create("Plain");
    object->AddComponent<SafeArea>();
    host.Step();
    EXPECT_TRUE(object == none);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot apply safe area - no RectTransform found on Plain"});
}

// On a device the target must be All or that same platform; in the editor even a target of IOS is
// accepted.
TEST_F(CanvasTest, TheFitterAcceptsItsTargetPlatformsAndEverythingInTheEditor) {
    using Target = SafeAreaFitter::TargetPlatforms;
    using Running = SafeAreaFitter::RunningPlatform;
    struct Case {
        Target target;
        Running running;
        bool fits;
    };
    const Case cases[] = {{Target::All, Running::Android, true},  {Target::Android, Running::Android, true},
                          {Target::IOS, Running::Android, false}, {Target::IOS, Running::Editor, true},
                          {Target::Android, Running::IOS, false}, {Target::IOS, Running::IOS, true}};
    for (const Case& c : cases)
        EXPECT_EQ(SafeAreaFitter::CorrectPlatform(c.target, c.running), c.fits)
            << static_cast<int>(c.target) << " on " << static_cast<int>(c.running);
}

// An axis that isn't fitted is written as the full span, 0 to 1: with horizontal off, x runs from
// 0 to 1 while y still runs from 0.05 to 0.95.
TEST_F(CanvasTest, TheFitterWritesTheAnchorsEveryFrameWithTheAxesItFits) {
    Screen::SetSize(1000, 2000);
    Screen::SetSafeArea(Rect(50, 100, 900, 1800));
    struct Case {
        bool horizontal, vertical;
        Vector2 min, max;
    };
    const Case cases[] = {{true, true, {0.05f, 0.05f}, {0.95f, 0.95f}},
                          {false, true, {0, 0.05f}, {1, 0.95f}},
                          {true, false, {0.05f, 0}, {0.95f, 1}}};
    for (const Case& c : cases) {
        auto object = MakeUiObject("Fitted");
        auto* fitter = object->AddComponent<SafeAreaFitter>();
        fitter->fitHorizontaly = c.horizontal;
        fitter->fitVerticaly = c.vertical;
        auto* rect = object->GetComponent<ui::RectTransform>();
        host.Step();
        EXPECT_EQ(rect->anchorMin(), c.min) << c.horizontal << c.vertical;
        EXPECT_EQ(rect->anchorMax(), c.max) << c.horizontal << c.vertical;
        // Disturbs an anchor to show that the fitter writes it again in the next frame, where
        // SafeArea has long stopped writing.
        rect->SetAnchorMin({0.5f, 0.5f});
        host.Step();
        EXPECT_EQ(rect->anchorMin(), c.min) << "an outside change lasts one frame";
        Object::DestroyImmediate(object.get());
    }
    auto plain = SceneObject::Create("Plain");
    plain->AddComponent<SafeAreaFitter>();
    // Three frames but one expected error: the missing rectangle is reported once, not in each
    // frame.
    host.StepFrames(3);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Plain has no RectTransform to fit to the safe area"});
}

}  // namespace

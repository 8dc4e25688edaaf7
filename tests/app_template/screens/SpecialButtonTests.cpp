// The pressable button: its press and release scales and their timing, the long press, the lock owners,
// the click feedback, and the release of a press that could not animate.
#include "app_template/screens/SpecialButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/QualitySettings.h"
#include "platform/ui/Image.h"
#include "tests/app_template/screens/ScreensFixture.h"
#include "ui_kit/canvas/StaticCanvas.h"

using namespace platform;
using namespace screenstests;

namespace {

struct SpecialButtonTest : ScreensTest {
    SpecialButton* button = nullptr;
    Lines events;

    void SetUp() override { StartGame(); }

    // A 400 x 200 button in the middle of the static canvas, its rectangle at `scale` (replacing the last).
    void MakeButton(float scale = 1) {
        if (button) Object::DestroyImmediate(button->sceneObject().get());
        events.clear();
        Ref<SceneObject> object = SceneObject::Create("Button");
        object->transform().SetParent(&staticCanvas->transform(), false);
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->SetSizeDelta({400, 200});
        object->transform().SetLocalScale(Vector3(scale, scale, scale));
        object->AddComponent<ui::Image>();
        button = object->AddComponent<SpecialButton>();
        button->onClick().AddListener([this] { events.push_back("click"); });
        button->BeforeClick.Add(Delegate<void()>("Test", "BeforeClick", [this] { events.push_back("before"); }));
        button->onLongPress.AddListener([this] { events.push_back("long press"); });
        host.Step();
        TakeLog();
    }
    float Scale() const { return button->transform().localScale().x; }
    // The scale each frame for `frames` frames.
    std::vector<float> Scales(int frames) {
        std::vector<float> scales;
        for (int i = 0; i < frames; ++i) {
            host.Step();
            scales.push_back(Scale());
        }
        return scales;
    }
    void Down() {
        touches.TouchDown(0, ScreenCentre(*button));
        host.Step();
    }
    void Up() { touches.TouchUp(0, ScreenCentre(*button)); }
};

// Press and release with one frame between: the whole release still plays, min -> max -> normal, and
// the press is over once it has settled. The scales are relative to the rectangle's scale at the first press.
TEST_F(SpecialButtonTest, APressShrinksAndAReleaseOvershootsAndSettlesRelativeToTheFirstScale) {
    struct Case {
        float scale;
        float min, max;
    };
    for (const Case& c : {Case{1, 0.95f, 1.05f}, Case{2, 1.9f, 2.1f}}) {
        SCOPED_TRACE(c.scale);
        MakeButton(c.scale);
        Down();
        EXPECT_TRUE(button->PointerPressed());
        Up();
        const std::vector<float> scales = Scales(20);
        EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), c.min, 0.02f) << "the press was under way";
        EXPECT_FLOAT_EQ(*std::max_element(scales.begin(), scales.end()), c.max);
        EXPECT_FLOAT_EQ(scales.back(), c.scale);
        EXPECT_FALSE(button->PointerPressed());
        EXPECT_FLOAT_EQ(button->MinAnimationScale().x, c.min);
        EXPECT_EQ(events, (Lines{"before", "click"}));
    }
}

// Each step takes 0.05 s: the pressed scale is reached 3 frames after the press (at 60 frames a second)
// and held while the finger stays down.
TEST_F(SpecialButtonTest, ThePressedScaleIsReachedAfterATwentiethOfASecondAndHeld) {
    MakeButton();
    Down();
    const std::vector<float> held = Scales(10);
    EXPECT_GT(held[1], 0.95f);
    EXPECT_FLOAT_EQ(held[2], 0.95f);
    EXPECT_FLOAT_EQ(held.back(), 0.95f);
}

TEST_F(SpecialButtonTest, AtTheLowestQualityTheButtonNeverScales) {
    QualitySettings::SetQualityLevel(0);
    MakeButton();
    Down();
    Up();
    const std::vector<float> scales = Scales(20);
    QualitySettings::Reset();
    EXPECT_TRUE(std::all_of(scales.begin(), scales.end(), [](float s) { return s == 1.0f; }));
    EXPECT_EQ(events, (Lines{"before", "click"}));
}

// A press while the button could not animate computed no scales; its release must not shrink the
// button to them (zero) when the button has become interactable meanwhile.
TEST_F(SpecialButtonTest, AReleaseAfterAPressThatDidNotAnimateLeavesTheScaleAlone) {
    MakeButton();
    button->SetInteractable(false);
    Down();
    button->SetInteractable(true);
    Up();
    const std::vector<float> scales = Scales(20);
    EXPECT_TRUE(std::all_of(scales.begin(), scales.end(), [](float s) { return s == 1.0f; }));
}

TEST_F(SpecialButtonTest, AHeldLongPressFiresAndItsReleaseGivesFeedbackButNoClick) {
    MakeButton();
    button->HandlesLongPress = true;
    Down();
    host.Advance(0.9);
    EXPECT_TRUE(events.empty());
    host.Advance(0.2);
    EXPECT_EQ(events, Lines{"long press"});
    const int before = SoundsPlaying();
    Up();
    host.Step();
    EXPECT_EQ(events, Lines{"long press"}) << "neither BeforeClick nor the click";
    EXPECT_EQ(Feedback(), Lines{"Log: [Vibrations] Played UIButtonClick vibration"});
    EXPECT_EQ(SoundsPlaying(), before + 1);
}

TEST_F(SpecialButtonTest, LeavingTheButtonBeforeTheTimeoutCancelsTheLongPress) {
    MakeButton();
    button->HandlesLongPress = true;
    Down();
    host.Advance(0.5);
    touches.TouchMove(0, Vector2(2, 2));
    host.Advance(1.0);
    touches.TouchUp(0, Vector2(2, 2));
    host.Step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->held);
}

TEST_F(SpecialButtonTest, TheButtonIsEnabledExactlyWhileNoLockOwnerIsLeft) {
    MakeButton();
    Ref<SceneObject> first = SceneObject::Create("First");
    Ref<SceneObject> second = SceneObject::Create("Second");
    struct Step {
        SceneObject* owner;
        bool locked;
        bool enabled;
    };
    const Step steps[] = {{first.get(), true, false},  {second.get(), true, false}, {first.get(), false, false},
                          {first.get(), false, false}, {first.get(), true, false},  {first.get(), false, false},
                          {second.get(), false, true}};
    for (const Step& s : steps) {
        button->Lock(s.locked, *s.owner);
        EXPECT_EQ(button->enabled(), s.enabled) << s.owner->name() << (s.locked ? " locks" : " unlocks");
    }
}

TEST_F(SpecialButtonTest, EveryClickPlaysTheClickSoundAndHaptic) {
    MakeButton();
    button->ClickSound = "UIButtonClick";
    const int before = SoundsPlaying();
    Tap(*button);
    EXPECT_EQ(events, (Lines{"before", "click"}));
    EXPECT_EQ(Feedback(), Lines{"Log: [Vibrations] Played UIButtonClick vibration"});
    EXPECT_EQ(SoundsPlaying(), before + 1);
}

}  // namespace

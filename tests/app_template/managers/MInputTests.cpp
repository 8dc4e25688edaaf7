// The touch joystick: its value within the radius and at the rim, the base that follows the finger in
// every direction, the static base, the end's value and knob, the swipes, the display options, input
// switched off during a touch, and a radius of 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "platform/ui/Canvas.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MathPrinters.h"

using namespace platform;
using namespace gametesting;

namespace {

// Simulated touches drive the joystick, and its events land in a journal as text, so the tests can
// compare order and values together. SetUp subscribes first and then starts a round, during which
// touches are read. Touch presses at this point and drags to another, and Lift releases; both step
// the host, because input is taken frame by frame. Positions are screen pixels, while the
// joystick's value is the finger's offset divided by the scaled radius, limited to length 1.
constexpr Vector2 kStart{270, 480};

struct InputTest : GameTest {
    Lines journal;

    void SetUp() override {
        Start();
        input->OnJoystickStart.Subscribe([this](Vector3 v) { Note("joystick start", v); });
        input->OnJoystickHold.Subscribe([this](Vector3 v) { Note("joystick hold", v); });
        input->OnJoystickEnd.Subscribe([this](Vector3 v) { Note("joystick end", v); });
        input->OnInputStart.Subscribe([this](Vector3 v) { Note("input start", v); });
        input->OnInputEnd.Subscribe([this](Vector3 v) { Note("input end", v); });
        input->OnSwipeUp.Subscribe([this] { journal.push_back("swipe up"); });
        input->OnSwipeDown.Subscribe([this] { journal.push_back("swipe down"); });
        input->OnSwipeLeft.Subscribe([this] { journal.push_back("swipe left"); });
        input->OnSwipeRight.Subscribe([this] { journal.push_back("swipe right"); });
        game->OnRoundStarted.Execute();
    }
    // Two decimals keep the lines stable against rounding; z is left out.
    void Note(const char* what, Vector3 v) { journal.push_back(text::Format("{0} ({1:F2}, {2:F2})", what, v.x, v.y)); }
    // Press and move lie in separate frames, so the start is registered at the first point before
    // the drag is measured.
    void Touch(Vector2 from, Vector2 to) {
        TouchDown(from);
        host.Step();
        TouchMove(to);
        host.Step();
    }
    // The second frame gives reactions to the release time to reach the journal.
    void Lift(Vector2 at) {
        TouchUp(at);
        host.Step();
        host.Step();
    }
    // The stick area is the base and the stick the knob; both positions are compared directly with
    // touch coordinates.
    Vector3 Base() const { return input->_stickArea->transform().position(); }
    Vector3 Knob() const { return input->_stick->transform().position(); }
};

TEST_F(InputTest, TheValueFollowsTheFingerWithinTheRadiusAndTheBaseFollowsItBeyond) {
    struct Case {
        const char* name;
        Vector2 push;
        Vector3 value;
        Vector2 base;  // from the start
    };
    for (const Case& c : {
             // With a radius of 75, a push of 37.5 gives 0.5, and (-30, -15) gives (-0.4, -0.2).
             // Beyond the radius the base moves by the excess: 300 - 75 = 225, and 250 - 75 = 175.
             // The diagonal push is 424.26 long, so the base moves 349.26 along it, which is
             // 246.97 on either axis.
             Case{"within, up", {0, 37.5f}, {0, 0.5f, 0}, {0, 0}},
             Case{"within, left and down", {-30, -15}, {-0.4f, -0.2f, 0}, {0, 0}},
             Case{"beyond, right", {300, 0}, {1, 0, 0}, {225, 0}},
             Case{"beyond, left", {-300, 0}, {-1, 0, 0}, {-225, 0}},
             Case{"beyond, down", {0, -250}, {0, -1, 0}, {0, -175}},
             Case{"beyond, diagonally down left", {-300, -300}, {-0.7071f, -0.7071f, 0}, {-246.97f, -246.97f}},
         }) {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole table, so the lines of the case before must go.
        journal.clear();
        Touch(kStart, kStart + c.push);
        // 150 reference pixels on a screen half the reference width, as the canvas is scaled when the
        // touch begins.
        EXPECT_EQ(input->ScaledMaxMagnitude(), 75.0f);
        EXPECT_NEAR(Vector3::Distance(input->JoystickValue(), c.value), 0.0f, 1e-3f)
            << ::testing::PrintToString(input->JoystickValue());
        // The wider tolerance allows for the diagonal's expected base being rounded to two
        // decimals.
        EXPECT_NEAR(Vector3::Distance(Base(), Vector3(kStart.x + c.base.x, kStart.y + c.base.y, 0)), 0.0f, 0.05f)
            << ::testing::PrintToString(Base());
        // The knob stays under the finger even beyond the radius, because the base has moved to
        // within 75 pixels of it.
        EXPECT_NEAR(Vector3::Distance(Knob(), Vector3(kStart.x + c.push.x, kStart.y + c.push.y, 0)), 0.0f, 1e-3f);
        Lift(kStart + c.push);
        // The end carries the last offset, and the knob is back on the base.
        ASSERT_GE(journal.size(), 4u);
        EXPECT_EQ(journal[0], "input start (270.00, 480.00)");
        EXPECT_EQ(journal[1], "joystick start (0.00, 0.00)");
        EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const std::string& line) {
            return line.rfind("joystick end", 0) == 0;
        })) << ::testing::PrintToString(journal);
        // Releasing does not reset the value: it can still be read after the touch.
        EXPECT_NEAR(Vector3::Distance(input->JoystickValue(), c.value), 0.0f, 1e-3f);
        // The knob returns to where the base was dragged, not to the start of the touch.
        EXPECT_NEAR(Vector3::Distance(Knob(), Base()), 0.0f, 1e-3f);
    }
}

TEST_F(InputTest, AStaticBaseStaysWhereTheTouchBegan) {
    input->_isStatic = true;
    Touch(kStart, kStart + Vector2(400, 0));
    EXPECT_NEAR(Vector3::Distance(Base(), Vector3(kStart.x, kStart.y, 0)), 0.0f, 1e-3f);
    // With the base fixed, the knob gives way instead: the finger is 400 pixels out, but the knob
    // stops at the radius of 75.
    EXPECT_NEAR(Vector3::Distance(Knob(), Vector3(kStart.x + 75, kStart.y, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(input->JoystickValue().x, 1.0f, 1e-5f);
    Lift(kStart + Vector2(400, 0));
}

TEST_F(InputTest, SwipesAreJudgedOnTheDirectionFromStartToEnd) {
    struct Case {
        Vector2 to;
        Lines swipes;
    };
    for (const Case& c : {
             // The larger axis decides: (100, 490) is 170 to the left and 10 up, hence left. At
             // (370, 580) both offsets are 100, so no axis wins.
             Case{{270, 600}, {"swipe up"}}, Case{{270, 300}, {"swipe down"}}, Case{{100, 490}, {"swipe left"}},
             Case{{500, 470}, {"swipe right"}}, Case{{370, 580}, {}},  // 45 degrees: neither axis
             Case{{270, 480}, {}},                                     // no movement at all
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.to));
        Touch(kStart, c.to);
        // Cleared after the drag, so the swipes counted below come from the release.
        journal.clear();
        Lift(c.to);
        Lines swipes;
        for (const std::string& line : journal)
            if (line.rfind("swipe", 0) == 0) swipes.push_back(line);
        EXPECT_EQ(swipes, c.swipes);
    }
}

TEST_F(InputTest, TheJoysticksVisibilityFollowsTheDisplayOption) {
    auto alpha = [this] { return input->_joystickGroup->alpha(); };
    struct Case {
        MInput::DisplayOptions display;
        // The expected alpha after enabling, during the touch, after the release and after
        // disabling, in that order.
        float enabled, touching, released, off;
    };
    for (const Case& c :
         {Case{MInput::DisplayOptions::ShowOnInput, 0, 1, 0, 0}, Case{MInput::DisplayOptions::Always, 1, 1, 1, 1},
          Case{MInput::DisplayOptions::Hide, 0, 0, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.display));
        // Input goes off before the option changes, so that switching it on below is a real change
        // and applies the new option.
        input->IsEnabled.SetValue(false);
        input->_display = c.display;
        // The Always case ends with an alpha of 1; starting from 0 shows that enabling sets the
        // expected value itself.
        input->_joystickGroup->SetAlpha(0);
        input->IsEnabled.SetValue(true);
        EXPECT_EQ(alpha(), c.enabled);
        Touch(kStart, kStart + Vector2(10, 10));
        EXPECT_EQ(alpha(), c.touching);
        Lift(kStart);
        EXPECT_EQ(alpha(), c.released);
        input->IsEnabled.SetValue(false);
        EXPECT_EQ(alpha(), c.off);
    }
}

TEST_F(InputTest, InputSwitchedOffDuringATouchEndsItWhereItWasAndReadsNoMore) {
    Touch(kStart, kStart + Vector2(0, 37.5f));
    journal.clear();
    game->OnRoundFinished.Execute(true);
    // No frame is stepped in between, so the touch ends within the call. The position is 480 +
    // 37.5 = 517.5 and the value 37.5 / 75 = 0.5, and the swipe is still judged.
    EXPECT_EQ(journal, (Lines{"input end (270.00, 517.50)", "joystick end (0.00, 0.50)", "swipe up"}));
    journal.clear();
    // The finger is still down and moves on; the journal must stay empty and the value must keep
    // its last 0.5.
    TouchMove(kStart + Vector2(0, 150));
    host.StepFrames(3);
    EXPECT_EQ(journal, Lines{});
    EXPECT_NEAR(input->JoystickValue().y, 0.5f, 1e-5f);
}

TEST_F(InputTest, ARadiusOfZeroGivesNoJoystickValue) {
    input->_maxMagnitude = 0;
    TakeLog();
    Touch(kStart, kStart + Vector2(40, 0));
    // A second press and drag under the same zero radius, which must not repeat the error: one
    // line is expected for both.
    Touch(kStart, kStart + Vector2(80, 0));
    // Dividing an offset by a radius of 0 would not give a finite value, so zero is the required
    // result.
    EXPECT_EQ(input->JoystickValue(), Vector3::zero());
    EXPECT_EQ(TakeLogWith("[MInput]"),
              Lines{"Error: " + Gray("[MInput] The joystick radius is 0; the joystick gives no value")});
    Lift(kStart);
}

}  // namespace

// The in-round screen (the bar shown on demand, the steering tutorial once per showing) and the end
// screen: its counters, the food percentage with its rounding and bounds, the fill event on real time,
// and the continue button.
#include <gtest/gtest.h>

#include <string>

#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/InfinityTutorial.h"
#include "app_template/screens/SpecialButton.h"
#include "gameplay/dna/CBarData.h"
#include "platform/core/Time.h"
#include "tests/app_template/screens/ScreensFixture.h"

using namespace platform;
using namespace screenstests;

namespace {

// Checks the end screen's numbers and timing and the in-round screen's bar and tutorial by playing
// rounds in the running game. EndRound takes the real path, from launch to the end condition,
// while Show opens the end screen directly over chosen numbers. In both, the round's values must
// be set before the screen opens, since it takes them at its showing. The counters need one second
// and the fill event comes at 1.1 seconds, so the waits are picked to land before or after these
// moments. The second fixture starts inside a round and keeps its screen for the tests.
struct EndScreenTest : ScreensTest {
    void SetUp() override { StartInLobby(); }

    // The end screen as a round's end shows it, with the round's numbers.
    GameEndScreen* EndRound(int dnaInLevel, int collected, float food, bool victory = true) {
        game->LaunchRound().Result();
        game->DnaOnLvl.SetValue(dnaInLevel);
        game->CollectedDnaOnLvl.SetValue(collected);
        game->CurrrentPercentFoodAtLevel.SetValue(food);
        // Executed last: this opens the screen, which reads the three values set above.
        game->GameEndConditionReached.Execute(victory);
        host.Advance(1.0);
        return Shown<GameEndScreen>();
    }
    // The end screen shown by itself over the round's numbers, with `maxPercent`, its counters done.
    GameEndScreen* Show(int dnaInLevel, float food, float maxPercent = 100) {
        // The first showing only serves to reach the screen object and set its maximum. It is then
        // closed and shown again, so that the percentage is worked out with the new limit.
        auto* screen = gui->Show<GameEndScreen>(DisplayMode::Screen);
        screen->_maxPercent = maxPercent;
        gui->Close(screen, false);
        game->DnaOnLvl.SetValue(dnaInLevel);
        game->CurrrentPercentFoodAtLevel.SetValue(food);
        screen = gui->Show<GameEndScreen>(DisplayMode::Screen);
        // Just past the one second of the counters, so their texts are final.
        host.Advance(1.05);
        return screen;
    }
};

// The bar divisor of the fixture is 5: a food fraction f shows 15 + f / 5 x 100, rounded half to even.
TEST_F(EndScreenTest, TheFoodPercentageAddsTheOffsetRoundsHalvesToEvenAndStaysInBounds) {
    struct Case {
        int dnaInLevel;
        float food;
        float maxPercent;
        const char* shown;
        float foodLeft;
    };
    // For 0.575 the sum is 15 + 11.5 = 26.5, and for 0.625 it is 15 + 12.5 = 27.5; both go to the
    // even neighbour. In the last row 15 + 180 = 195 is cut to 87.5, which rounding to even would
    // show as 88, so "87%" proves the truncation. The last column shows that a counted fraction is
    // reset to 0.
    const Case cases[] = {
        {0, 2.0f, 100, "0%", 2.0f},       // no DNA to eat in the level: 0 %, and the fraction stays
        {400, 0.0f, 100, "15%", 0.0f},    // nothing eaten: the offset
        {400, 0.575f, 100, "26%", 0.0f},  // 26.5 -> 26
        {400, 0.625f, 100, "28%", 0.0f},  // 27.5 -> 28
        {400, 9.0f, 87.5f, "87%", 0.0f},  // past the maximum: the maximum, truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GameEndScreen* screen = Show(c.dnaInLevel, c.food, c.maxPercent);
        EXPECT_EQ(screen->_percentTxt->text(), c.shown);
        EXPECT_FLOAT_EQ(game->CurrrentPercentFoodAtLevel.Value(), c.foodLeft);
    }
}

TEST_F(EndScreenTest, BothCountersStartAtZeroAndReachTheRoundsNumbersInASecond) {
    game->DnaOnLvl.SetValue(400);
    game->CollectedDnaOnLvl.SetValue(137);
    game->CurrrentPercentFoodAtLevel.SetValue(0.4f);
    auto* screen = gui->Show<GameEndScreen>(DisplayMode::Screen);
    // Read before any time passes, so the counters must be at zero from the moment the screen
    // opens and not flash the final numbers.
    EXPECT_EQ(screen->_dnaCountTxt->text(), "+0");
    EXPECT_EQ(screen->_percentTxt->text(), "0%");
    host.Advance(0.5);
    // Only movement is checked halfway, which leaves the curve of the count free.
    EXPECT_NE(screen->_dnaCountTxt->text(), "+0");
    host.Advance(0.55);
    EXPECT_EQ(screen->_dnaCountTxt->text(), "+137");
    EXPECT_EQ(screen->_dnaCountTxtShadow->text(), "+137");
    // 0.4 / 5 x 100 = 8, plus the offset of 15.
    EXPECT_EQ(screen->_percentTxt->text(), "23%");
}

TEST_F(EndScreenTest, ABarDivisorOfZeroOrANegativeMaximumStillFillsAndLoadsTheNextLevel) {
    // The food fraction is divided by this value. At zero the division has to be left out, leaving
    // the offset of 15 and one error line.
    configs.core->_maxBarIterationInOnePlaySession = 0;
    GameEndScreen* screen = EndRound(400, 10, 1.0f);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TakeLogWith("[GameEndScreen]"),
              Lines{"Error: " + Gray("[GameEndScreen] CoreConfig.MaxBarIterationInOnePlaySession is 0; the food "
                                     "percentage counts only the offset")});
    host.Advance(1.0);
    EXPECT_EQ(screen->_percentTxt->text(), "15%");
    ASSERT_TRUE(StepUntil([&] { return world->LevelLoaded.Value(); }, 3)) << "the next level loads";

    // A valid divisor again, and an emptied log, so that the next error can only come from the
    // maximum.
    configs.core->_maxBarIterationInOnePlaySession = 5;
    TakeLog();
    screen->_maxPercent = -1;
    bool filled = false;
    gui->Close(screen, false);
    screen = gui->Show<GameEndScreen>(DisplayMode::Screen);
    // Added after the showing, which is early enough because the event is still 1.1 seconds away.
    screen->OnProgressFillCompleted.Add(Delegate<void()>("Test", "Filled", [&] { filled = true; }));
    EXPECT_EQ(TakeLogWith("[GameEndScreen]"),
              Lines{"Error: " + Gray("[GameEndScreen] _maxPercent is -1; the percentage is bounded at 0")});
    host.Advance(1.2);
    EXPECT_TRUE(filled);
    // The offset alone already exceeds a maximum of -1; the lower bound turns the result into 0
    // instead of "-1%".
    EXPECT_EQ(screen->_percentTxt->text(), "0%");
}

TEST_F(EndScreenTest, TheFillEventComesAfterOnePointOneSecondsOfRealTimeEvenWhilePaused) {
    GameEndScreen* screen = EndRound(400, 10, 0);
    ASSERT_NE(screen, nullptr);
    gui->Close(screen, false);
    int filled = 0;
    // Scaled time stands still from here on, so the fill can only complete if it runs on real
    // time. The screen was closed first so that its whole showing falls into the pause.
    Time::SetTimeScale(0);
    screen = gui->Show<GameEndScreen>(DisplayMode::Screen);
    screen->OnProgressFillCompleted.Add(Delegate<void()>("Test", "Filled", [&] { ++filled; }));
    host.Advance(1.05);
    EXPECT_EQ(filled, 0);
    EXPECT_FALSE(screen->_continueButton->IsInteractable()) << "continue waits for the fill";
    host.Advance(0.1);
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(screen->_continueButton->IsInteractable());
    // Far beyond the fill, to show that the event is not raised again.
    host.Advance(2);
    Time::SetTimeScale(1);
    EXPECT_EQ(filled, 1);
}

TEST_F(EndScreenTest, ContinueOpensTheLobbyOnceAndOnlyOnceTheCountersHaveFilled) {
    GameEndScreen* screen = EndRound(400, 10, 0);
    ASSERT_NE(screen, nullptr);
    // EndRound has let 1.0 second pass, short of the 1.1 the fill needs, so this press must be
    // ignored and not remembered for later.
    Tap(*screen->_continueButton);
    host.Advance(0.3);
    EXPECT_EQ(Shown<GameEndScreen>(), screen) << "pressed before the counters filled";
    host.Advance(1.0);
    int lobbies = 0;
    gui->OnGuiStackChanged.Add(
        Delegate<void(GuiControllerBase*, bool)>("Test", "Count", [&](GuiControllerBase* shown, bool opened) {
            if (opened && dynamic_cast<LobbyScreen*>(shown)) ++lobbies;
        }));
    Tap(*screen->_continueButton);
    // The second press comes before the lobby has had its time to open; it must not open another.
    Tap(*screen->_continueButton);
    host.Advance(3.0);
    EXPECT_EQ(lobbies, 1);
    EXPECT_NE(Shown<LobbyScreen>(), nullptr);
}

// The game quitting on the end screen destroys its continue button before the click: no error line.
TEST_F(EndScreenTest, AContinueButtonDestroyedBeforeItsClickEndsItsBindingQuietly) {
    GameEndScreen* screen = EndRound(400, 10, 0);
    ASSERT_NE(screen, nullptr);
    // Past the fill, so the button is already waiting for its click when it is destroyed.
    host.Advance(1.5);
    TakeLog();
    Object::Destroy(screen->_continueButton->sceneObject().get());
    // Destruction takes effect with the frame, so one step is needed before the log is read. The
    // whole log must be empty, not just the lines of this screen.
    host.Step();
    EXPECT_EQ(TakeLog(), Lines{});
}

struct GameScreenTest : ScreensTest {
    void SetUp() override {
        StartInLobby();
        game->LaunchRound().Result();
        host.Advance(0.5);
        screen = Shown<GameScreen>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // screen without checking it.
        ASSERT_NE(screen, nullptr);
    }
    float TutorialAlpha() const { return screen->_infinityTutorial->_canvasGroup->alpha(); }
    GameScreen* screen = nullptr;
};

TEST_F(GameScreenTest, TheBarIsHiddenUntilTheEggHasBrokenAndTheBonusCaptionFollowsTheLevel) {
    auto* bar = screen->_bar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
    // The test calls BarShow itself; no egg is broken here.
    screen->BarShow();
    EXPECT_TRUE(bar->sceneObject()->activeSelf());
    EXPECT_FALSE(screen->_bonusLevel->sceneObject()->activeSelf());
    screen->BonusLevelTextVisibleState(true);
    EXPECT_TRUE(screen->_bonusLevel->sceneObject()->activeSelf());
}

TEST_F(GameScreenTest, TheTutorialShowsOncePerShowingAndGoesAtTheFirstJoystickStart) {
    EXPECT_FLOAT_EQ(TutorialAlpha(), 0.0f);
    // Each wait of 0.6 seconds covers one fade, in or out, so the opacity is read at its end value
    // of 1 or 0.
    tools->ShowInfinityTutorial.Execute();
    host.Advance(0.6);
    EXPECT_FLOAT_EQ(TutorialAlpha(), 1.0f);
    input->OnJoystickStart.Execute(Vector3::zero());
    host.Advance(0.6);
    EXPECT_FLOAT_EQ(TutorialAlpha(), 0.0f);
    tools->ShowInfinityTutorial.Execute();
    host.Advance(0.6);
    EXPECT_FLOAT_EQ(TutorialAlpha(), 0.0f) << "a second request in the same round shows nothing";
}

}  // namespace

// The round countdown: its texts, the colours and the pulse of the last 10 s, time over once, the win
// 3 s later, and a countdown of 0 seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_template/managers/MGame.h"
#include "app_template/screens/GameScreen.h"
#include "gameplay/countdown/CSTimer.h"
#include "gameplay/countdown/CTimer.h"
#include "tests/support/GameFixture.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CTimer;
using Vornek::Quillmore::Systems::CSTimer;

namespace {

struct Case {
    float seconds;
    const char* text;
};

struct TimerTest : GameTest {
    Lines journal;

    TimerTest() { withSystems = true; }
    // Shows the round screen (the timer display registers with it) with a countdown of `seconds`.
    void Begin(float seconds) {
        configs.core->_secondsForTimer = seconds;
        Start();
        game->TimeIsOver.Subscribe([this] { journal.push_back("time over " + Text()); });
        game->GameEndConditionReached.Subscribe([this](bool won) { journal.push_back(won ? "victory" : "defeat"); });
        gui->Show<GameScreen>(DisplayMode::Screen);
    }
    CTimer* Timer() const {
        GameScreen* screen = gui->TryGet<GameScreen>();
        return screen ? screen->sceneObject()->GetComponentInChildren<CTimer>(true) : nullptr;
    }
    std::string Text() const { return Timer()->TimeTxt()->text(); }
    bool Red() const { return Timer()->ClockRedUi()->sceneObject()->activeSelf(); }
};

TEST_F(TimerTest, TheTextCountsMinutesAndSecondsAndTurnsRedInTheLastTen) {
    Begin(60);
    EXPECT_EQ(Text(), "01:00") << "nothing is written before the first tick";
    host.Step();
    host.Step();
    EXPECT_EQ(Text(), "00:59");
    EXPECT_FALSE(Red());
    EXPECT_EQ(Timer()->TimeTxt()->color(), CSTimer::NormalColor);
    EXPECT_FALSE(game->IsTimeIsOver.Value());
    ASSERT_TRUE(StepUntil([&] { return Red(); }, 60));
    EXPECT_EQ(Text(), "00:09");
    EXPECT_EQ(Timer()->TimeTxt()->color(), CSTimer::LastSecondsColor);
    EXPECT_FALSE(Timer()->ClockBlueUi()->sceneObject()->activeSelf());
    // The pulse (from scale 1, up by 0.1 in 0.2 s, back in 0.8 s), begun in the frame that turned red.
    host.Advance(0.19);
    EXPECT_NEAR(Timer()->ParentText()->transform().localScale().x, 1.1f, 0.01f);
    host.Advance(0.8);
    EXPECT_NEAR(Timer()->ParentText()->transform().localScale().x, 1.0f, 0.01f);

    ASSERT_TRUE(StepUntil([&] { return game->IsTimeIsOver.Value(); }, 10));
    EXPECT_EQ(journal, Lines{"time over 00:00"});
    host.Advance(2.9);
    EXPECT_EQ(journal, Lines{"time over 00:00"});
    host.Advance(0.2);
    EXPECT_EQ(journal, (Lines{"time over 00:00", "victory"}));
    host.Advance(3);
    EXPECT_EQ(journal.size(), 2u) << "time over and the win come once";
}

TEST_F(TimerTest, LongCountdownsWriteTheirMinutesWithALeadingZero) {
    Begin(60);
    for (const Case& c : {Case{75.5f, "01:15"}, Case{605.5f, "010:05"}, Case{9.5f, "00:09"}, Case{130.5f, "02:10"}}) {
        SCOPED_TRACE(c.seconds);
        // A display starts once per registration: show the screen again for each length.
        gui->Close<GameScreen>();
        host.Step();
        configs.core->_secondsForTimer = c.seconds;
        gui->Show<GameScreen>(DisplayMode::Screen);
        host.Step(1e-4);
        host.Step(1e-4);
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(TimerTest, ACountdownOfZeroSecondsStartsNoCountAndSaysSo) {
    Begin(0);
    host.Advance(5);
    EXPECT_EQ(journal, Lines{});
    EXPECT_FALSE(game->IsTimeIsOver.Value());
    EXPECT_EQ(Text(), "00:00");
    EXPECT_EQ(TakeLogWith("[CSTimer]"),
              Lines{"Error: " + Gray("[CSTimer] The round's countdown is 0 s; the round cannot end in time")});
}

}  // namespace

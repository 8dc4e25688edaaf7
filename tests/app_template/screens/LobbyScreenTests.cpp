// The lobby: the bar's percentage and tablet, the reward and its fly-in, the level-up with its
// surplus, the start of a round by tap or hold, and an effect that a round interrupts.
#include "app_template/screens/LobbyScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_template/configs/CoreConfig.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/SpecialButton.h"
#include "gameplay/dna/CDNABar.h"
#include "tests/app_template/screens/ScreensFixture.h"

using namespace platform;
using namespace screenstests;
using Vornek::Quillmore::Enums::Regions;

namespace {

struct LobbyTest : ScreensTest {
    LobbyTest() {
        // The lobby's bar has a need for each of its steps 0 to 7: 100, 200, ... 800 in both regions.
        for (Regions region : {Regions::Green, Regions::Sahara}) {
            auto& needs = configs.dna->dnaForEvolution[region].dNAs;
            needs.clear();
            for (int i = 1; i <= 8; ++i) needs.push_back(100 * i);
        }
    }

    LobbyScreen* lobby = nullptr;
    int upgrades = 0;

    void SetUp() override {
        StartInLobby();
        lobby = Shown<LobbyScreen>();
        ASSERT_NE(lobby, nullptr);
        game->TheBarWasUpgrade.Subscribe([this] { ++upgrades; });
        host.Advance(2.5);
        TakeLog();
    }
    // The lobby shown again over the stored bar: `collected` DNA towards `step`, `reward` of it from the round.
    void Reopen(int collected, int reward, int step = 0) {
        data->CollectedDna.SetValue(collected);
        data->DnaBarDinoLvl.SetValue(step);
        game->CollectedDnaOnLvl.SetValue(reward);
        gui->Close(lobby, false);
        lobby = gui->Show<LobbyScreen>(DisplayMode::Screen);
    }
    float Fill() const { return lobby->_dnaFillImg->fillAmount(); }
    std::string Percent() const { return lobby->_dnaCounterTextTablet->text(); }
    bool PlayReady() const { return lobby->_playBtn->IsInteractable(); }
    // The moment of the last icon's arrival, in seconds after the effect starts.
    float LastArrival() const {
        return 2 * lobby->_fxDuration + lobby->_timeIncrease * static_cast<float>(lobby->_dnaImages.size() - 1);
    }
};

TEST_F(LobbyTest, ThePercentageFollowsEveryFrameOfTheFillAndTruncates) {
    struct Case {
        float fill;
        const char* shown;
    };
    for (const Case& c : {Case{0.999f, "99%"}, Case{0.5f, "50%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"}}) {
        lobby->_dnaFillImg->SetFillAmount(c.fill);
        host.Step();
        EXPECT_EQ(Percent(), c.shown) << c.fill;
    }
}

TEST_F(LobbyTest, WithoutARewardTheBarShowsTheStoredStepAndThePlayButtonIsReady) {
    data->SetRegionInPreviousRound(Regions::Sahara);
    Reopen(120, 0, 1);
    EXPECT_FLOAT_EQ(Fill(), 0.6f) << "120 of Sahara's 200 for step 1";
    EXPECT_FLOAT_EQ(
        lobby->_dnaCounterTablet->anchoredPosition().x,
        lobby->_tabletStartPositionX + 0.6f * (lobby->_tabletFinishPositionX - lobby->_tabletStartPositionX));
    EXPECT_TRUE(PlayReady());
    EXPECT_FALSE(lobby->_dnaCountTxt->sceneObject()->activeSelf()) << "no reward shown";
    host.Step();
    EXPECT_EQ(Percent(), "60%");
}

TEST_F(LobbyTest, ARewardFliesInAndTheButtonIsReadyTwoSecondsAfterTheLastIcon) {
    Reopen(70, 30);
    EXPECT_EQ(lobby->_dnaCountTxt->text(), "+30");
    EXPECT_TRUE(lobby->_dnaCountTxt->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(lobby->_dnaCountTxt->color().a, 1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.4f) << "the bar before the reward";
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 0);
    EXPECT_FALSE(PlayReady());

    host.Advance(LastArrival() + 0.2);
    EXPECT_NEAR(Fill(), 0.7f, 1e-4f) << "eight equal shares of 0.3";
    EXPECT_FALSE(PlayReady());
    host.Advance(1.7);
    EXPECT_FALSE(PlayReady());
    host.Advance(0.2);
    EXPECT_TRUE(PlayReady());
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(data->CollectedDna.Value(), 70);
}

// The bar rises in one equal share per arrival, 0.1 s each.
TEST_F(LobbyTest, EachArrivingIconRaisesTheBarByOneShare) {
    lobby->_timeIncrease = 0.5f;
    Reopen(80, 40);
    const double first = 2 * lobby->_fxDuration;
    host.Advance(first + 0.15);
    EXPECT_NEAR(Fill(), 0.4f + 0.4f / 8, 1e-4f);
    host.Advance(0.5);
    EXPECT_NEAR(Fill(), 0.4f + 2 * 0.4f / 8, 1e-4f);
}

TEST_F(LobbyTest, ARewardThatExactlyFillsTheStepLevelsUpWithoutSurplus) {
    data->SetCurrentRegionLevel(1);
    Reopen(100, 30);
    host.Advance(LastArrival() + 1.0);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(data->CollectedDna.Value(), 0);
    EXPECT_EQ(data->DnaBarDinoLvl.Value(), 1);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(LobbyTest, LevellingUpFromTheLastStepWrapsAndMeasuresTheSurplusAgainstTheFirstStep) {
    data->SetCurrentRegionLevel(1);
    Reopen(850, 100, 7);  // 800 needed; 50 over, against the 100 of step 0
    host.Advance(LastArrival() + 1.0);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(data->DnaBarDinoLvl.Value(), 0);
    EXPECT_EQ(data->CollectedDna.Value(), 50);
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
}

TEST_F(LobbyTest, AnOverflowAtTheFirstRegionLevelLeavesTheBarEmptyAndKeepsTheSurplus) {
    ASSERT_EQ(data->CurrentRegionLevel(), 0);
    Reopen(250, 150, 1);  // 200 needed for step 1
    host.Advance(LastArrival() + 1.0);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(data->DnaBarDinoLvl.Value(), 0);
    EXPECT_EQ(data->CollectedDna.Value(), 50);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

// A bar already full before the reward levels up once: the step's DNA is taken once, not at every icon
// (the icons arrive far enough apart for each arrival's fill to end).
TEST_F(LobbyTest, ABarAlreadyFullBeforeTheRewardLevelsUpOnce) {
    data->SetCurrentRegionLevel(1);
    lobby->_timeIncrease = 0.3f;
    Reopen(250, 30);  // 220 of 100 before the reward
    host.Advance(LastArrival() + 1.0);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(data->CollectedDna.Value(), 150);
    EXPECT_EQ(data->DnaBarDinoLvl.Value(), 1);
}

TEST_F(LobbyTest, ATapStartsARoundOnlyOnAReadyButtonWhileAPressStartsItAlways) {
    struct Case {
        GameStart mode;
        bool ready;
        bool starts;
    };
    const Case cases[] = {{GameStart::StartOnTap, true, true},
                          {GameStart::StartOnTap, false, false},
                          {GameStart::StartOnHold, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == GameStart::StartOnTap ? "tap" : "hold") + (c.ready ? ", ready" : ""));
        configs.core->_gameStart = c.mode;
        game->PlayerDinoLvlInGame.SetValue(0);
        Reopen(0, 0);
        host.Advance(2.1);  // the play button comes back 2 s after the lobby
        lobby->_playBtn->SetInteractable(c.ready);
        int eggs = 0;
        rx::Subscription counting = tools->StartRoundAfterTapPlayButton.Subscribe([&] { ++eggs; });
        Tap(*lobby->_playBtn);
        counting.Dispose();
        EXPECT_EQ(Shown<GameScreen>() != nullptr, c.starts);
        EXPECT_EQ(game->ActiveGameplay.Value(), c.starts);
        EXPECT_EQ(eggs, c.starts ? 1 : 0);
        if (c.starts) {
            game->ActiveGameplay.SetValue(false);
            game->OpenLobby(true, false).Forget();
            host.Advance(2.5);
            lobby = Shown<LobbyScreen>();
            ASSERT_NE(lobby, nullptr);
        }
    }
}

// The play button's streams end when it is destroyed, as at quit: no round starts and nothing is
// reported.
TEST_F(LobbyTest, APlayButtonDestroyedBeforeItsFirstClickStartsNothingAndLogsNothing) {
    TakeLog();
    Object::DestroyImmediate(lobby->_playBtn->sceneObject().get());
    host.Step();
    EXPECT_EQ(TakeLogWith("Exception"), Lines{});
    EXPECT_FALSE(game->ActiveGameplay.Value());
}

// A round started while the reward flies in stops the effect: nothing of the lobby's bar changes the
// stored state or raises the upgrade during the round.
TEST_F(LobbyTest, ARoundStartedDuringTheEffectIsNotWrittenToByTheLobby) {
    configs.core->_gameStart = GameStart::StartOnHold;
    data->SetCurrentRegionLevel(1);
    game->PlayerDinoLvlInGame.SetValue(0);
    Reopen(100, 30);
    lobby->_playBtn->sceneObject()->SetActive(true);
    host.Advance(0.3);
    Tap(*lobby->_playBtn);
    ASSERT_NE(Shown<GameScreen>(), nullptr);
    host.Advance(5.0);
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(data->CollectedDna.Value(), 100);
    EXPECT_EQ(data->DnaBarDinoLvl.Value(), 0);
}

TEST_F(LobbyTest, AStepWithoutAPositiveNeedLeavesTheBarAndReadiesTheButton) {
    configs.dna->dnaForEvolution[Regions::Green].dNAs[0] = 0;
    Reopen(70, 30);
    EXPECT_EQ(TakeLogWith("[LobbyScreen]"),
              Lines{"Error: " + Gray("[LobbyScreen] The DNA need of step 0 of Green is 0; it must be positive")});
    EXPECT_TRUE(PlayReady());
    host.Advance(3.0);
    EXPECT_EQ(upgrades, 0);
}

TEST_F(LobbyTest, WithNoIconsTheRewardFillsTheBarInOneStep) {
    lobby->_dnaImages.clear();
    Reopen(70, 30);
    host.Advance(0.2);
    EXPECT_NEAR(Fill(), 0.7f, 1e-4f);
    host.Advance(2.0);
    EXPECT_TRUE(PlayReady());
}

TEST_F(LobbyTest, WithAFormAboveZeroThePlayButtonComesTwoSecondsAfterTheLobby) {
    game->PlayerDinoLvlInGame.SetValue(1);
    Reopen(0, 0);
    host.Advance(1.9);
    EXPECT_FALSE(lobby->_playBtn->sceneObject()->activeSelf());
    host.Advance(0.2);
    EXPECT_TRUE(lobby->_playBtn->sceneObject()->activeSelf());
}

// Passing the last region clears the total while the round's reward is still to be shown: the bar
// cannot show a start below empty, and the effect fills it only to the total's share of the step, so
// nothing levels up and the total never goes below 0.
TEST_F(LobbyTest, ARewardAfterTheRegionsWrappedRoundDoesNotLevelUpAnEmptyTotal) {
    data->SetCurrentRegionLevel(2);
    Reopen(0, 150, 3);
    host.Advance(LastArrival() + 2.5);
    EXPECT_EQ(data->CollectedDna.Value(), 0);
    EXPECT_EQ(data->DnaBarDinoLvl.Value(), 3);
    EXPECT_EQ(upgrades, 0);
    EXPECT_NEAR(Fill(), 0.0f, 1e-6f);
    EXPECT_TRUE(PlayReady());
}

// The game quitting in the lobby destroys the play button before any click: its stream ends, which is
// no error (it was logged as "The sequence completed without a value." at every quit).
TEST_F(LobbyTest, APlayButtonDestroyedBeforeItsFirstClickEndsItsBindingQuietly) {
    host.Advance(0.1);
    TakeLog();
    Object::Destroy(lobby->_playBtn->sceneObject().get());
    host.Step();
    EXPECT_EQ(TakeLog(), Lines{});
}

}  // namespace

// The top panel (level caption, money, its parts per opened GUI, restart), the settings panel (switches
// persisted and applied, across a restart of the game too) and the rate-us dialog with its offer rule
// and store page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_template/managers/MInput.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/RateUsScreen.h"
#include "app_template/screens/SettingsMenu.h"
#include "app_template/screens/SpecialButton.h"
#include "platform/core/Application.h"
#include "tests/app_template/screens/ScreensFixture.h"

using namespace platform;
using namespace screenstests;

namespace {

// Runs the game from its lobby, presses the controls of the top panel, the settings and the
// rate-us dialog, and compares what they show with the stored data and the managers. A test
// changes a value, launches a round or taps a button, lets time pass with host.Advance so that
// screens can open and close, then reads the result. Panel and Settings look their object up anew
// at each call, and Parts packs the panel's state into a string such as "S--" for settings alone.
// The restart test instead runs two games in turn over one store folder.
struct PanelTest : ScreensTest {
    void SetUp() override { StartInLobby(); }
    TopPanel* Panel() { return Shown<TopPanel>(); }
    SettingsMenu* Settings() { return Panel()->GetComponentInChildren<SettingsMenu>(true); }
    // Which of the panel's three parts show: settings, level bar, restart.
    std::string Parts() {
        TopPanel* p = Panel();
        std::string parts;
        parts += p->_settings->sceneObject()->activeSelf() ? "S" : "-";
        parts += p->_levelProgressBar->sceneObject()->activeSelf() ? "L" : "-";
        parts += p->_restartButton->sceneObject()->activeSelf() ? "R" : "-";
        return parts;
    }
};

TEST_F(PanelTest, TheCaptionShowsTheLevelPlusOneAndTheMoneyItsPlainNumber) {
    struct Case {
        int level, money;
        const char* caption;
        const char* amount;
    };
    // The stored level counts from zero and the caption from one, so 41 reads "LEVEL 42"; money
    // has no separators or short form. No time passes between setting a value and reading its
    // text, so the panel has to update within SetValue.
    for (const Case& c : {Case{0, 0, "LEVEL 1", "0"}, Case{41, 1234567, "LEVEL 42", "1234567"}}) {
        data->Level.SetValue(c.level);
        data->Money.SetValue(c.money);
        EXPECT_EQ(Panel()->_levelProgressText->text(), c.caption);
        EXPECT_EQ(Panel()->_moneyText->text(), c.amount);
    }
}

TEST_F(PanelTest, ItsPartsFollowTheGuisOpenedByTheirExactClass) {
    EXPECT_EQ(Parts(), "S--");
    game->LaunchRound().Result();
    EXPECT_EQ(Parts(), "---");
    // The dialog opens over the running round. Were the parts chosen by the topmost GUI instead of
    // by class, opening or closing it would change them here.
    rateUs->RateUs.Execute();
    host.Advance(0.5);
    EXPECT_EQ(Parts(), "---") << "another GUI changes nothing";
    Shown<RateUsScreen>()->Close();
    host.Advance(0.5);
    // Set between the two rounds: the first ends up with "---" and the second with "--R", so the
    // restart button depends on this flag as well as on the game screen.
    configs.core->_showRestartOnGameScreen = true;
    game->OpenLobby(false, false).Forget();
    host.Advance(2.5);
    EXPECT_EQ(Parts(), "S--");
    game->LaunchRound().Result();
    EXPECT_EQ(Parts(), "--R");
    game->GameEndConditionReached.Execute(true);
    host.Advance(1.0);
    ASSERT_NE(Shown<GameEndScreen>(), nullptr);
    EXPECT_EQ(Parts(), "---");
}

// The restart button works in every round (the lobby releases its guard) and leaves the joystick off;
// a second press while the lobby waits for a level load does nothing.
TEST_F(PanelTest, RestartWorksInEveryRoundOnceAndLeavesTheJoystickOff) {
    configs.core->_showRestartOnGameScreen = true;
    int lobbies = 0;
    gui->OnGuiStackChanged.Add(
        Delegate<void(GuiControllerBase*, bool)>("Test", "Count", [&](GuiControllerBase* shown, bool opened) {
            // The event also reports closings, hence the check of opened; only lobbies that open
            // are counted.
            if (opened && dynamic_cast<LobbyScreen*>(shown)) ++lobbies;
        }));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        game->LaunchRound().Result();
        // Switched on by hand, so that the false expected after the tap proves the restart turned
        // the joystick off.
        input->IsEnabled.SetValue(true);
        host.Advance(0.5);
        Tap(*Panel()->_restartButton);
        EXPECT_FALSE(game->ActiveGameplay.Value());
        EXPECT_FALSE(input->IsEnabled.Value());
        host.Advance(1.5);
        EXPECT_EQ(lobbies, round);
        EXPECT_FALSE(Panel()->IsRestarting()) << "the lobby releases the guard";
    }
    game->LaunchRound().Result();
    host.Advance(0.5);
    // Emptying the level and starting a load leaves the lobby something to wait for, which keeps
    // the restart guard held long enough to press again.
    world->ClearLevel();
    host.Step();
    auto load = world->LoadLevel(data->CurrentRegion(), data->CurrentRegionLevel());
    Panel()->_restartButton->onClick().Invoke();
    EXPECT_TRUE(Panel()->IsRestarting()) << "the lobby waits for the load";
    Panel()->_restartButton->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
    host.Advance(1.5);
    // Two rounds gave two lobbies and the double press may add one. A count of 4 would mean the
    // second press got past the guard.
    EXPECT_EQ(lobbies, 3);
}

TEST_F(PanelTest, TheSwitchesAreStoredAndAppliedAndATurnedOffSoundIsSilentAtOnce) {
    SettingsMenu* settings = Settings();
    Tap(*settings->settingsButton);
    ASSERT_TRUE(settings->settingsMenu->activeSelf());
    TakeLog();
    // Sounds may already be playing, so the later checks compare with this baseline and not with
    // zero.
    const int sounds = SoundsPlaying();
    Tap(*settings->soundToggle);
    // The data value is what gets stored and the manager's value is what takes effect; both have
    // to follow one tap.
    EXPECT_FALSE(data->SoundEnabled.Value());
    EXPECT_FALSE(sound->SoundEnabled.Value());
    EXPECT_EQ(Feedback(), Lines{"Log: [Vibrations] Played UIButtonClick vibration"});
    EXPECT_EQ(SoundsPlaying(), sounds) << "the switch is off before its click sound";
    Tap(*settings->vibroToggle);
    EXPECT_FALSE(data->VibrationEnabled.Value());
    EXPECT_FALSE(vibrations->VibrationsEnabled.Value());
    EXPECT_EQ(Feedback(), Lines{}) << "the vibration is off before its click haptic";
    Tap(*settings->soundToggle);
    EXPECT_TRUE(data->SoundEnabled.Value());
    // Turning the sound on is the mirror case: the switch applies before the click, so this very
    // click is heard and the count rises by one.
    EXPECT_EQ(SoundsPlaying(), sounds + 1);
}

TEST_F(PanelTest, EnablingThePanelShowsTheStoredSwitchesWithoutClicksOrWritingThemOver) {
    data->SoundEnabled.SetValue(false);
    SettingsMenu* settings = Settings();
    // The component is disabled while the toggle is set wrong, without a notification. Enabling it
    // again then has to resolve a real conflict, stored false against shown true, and the stored
    // value must win.
    settings->SetEnabled(false);
    settings->soundToggle->SetIsOnWithoutNotify(true);
    TakeLog();
    settings->SetEnabled(true);
    EXPECT_FALSE(settings->soundToggle->isOn());
    EXPECT_FALSE(data->SoundEnabled.Value()) << "the toggle's own value did not overwrite the stored switch";
    EXPECT_TRUE(settings->vibroToggle->isOn());
    EXPECT_EQ(Feedback(), Lines{}) << "binding plays no click";
    EXPECT_FALSE(settings->settingsMenu->activeSelf()) << "the drop-down starts closed";
}

TEST_F(PanelTest, RateInTheSettingsClosesTheDropDownBeforeTheDialogOpens) {
    SettingsMenu* settings = Settings();
    Tap(*settings->settingsButton);
    // Starts as false and is written only when the dialog opens, so the test also fails if that
    // event never arrives. Reading the menu inside the handler captures the order, which a check
    // after the tap could not show.
    bool closedFirst = false;
    gui->OnGuiStackChanged.Add(
        Delegate<void(GuiControllerBase*, bool)>("Test", "Dialog", [&](GuiControllerBase* shown, bool opened) {
            if (opened && dynamic_cast<RateUsScreen*>(shown)) closedFirst = !settings->settingsMenu->activeSelf();
        }));
    Tap(*settings->rateUsButton);
    EXPECT_NE(Shown<RateUsScreen>(), nullptr);
    EXPECT_TRUE(closedFirst);
}

TEST_F(PanelTest, RateCountsEveryPressOverShowingsAndOpensTheStorePageOfTheApp) {
    // The space in the identifier is deliberate: it has to arrive as %20 in the opened address.
    Application::SetIdentifier("com.example.evo game");
    for (int showing = 1; showing <= 2; ++showing) {
        rateUs->RateUs.Execute();
        host.Advance(1.0);
        auto* dialog = Shown<RateUsScreen>();
        ASSERT_NE(dialog, nullptr);
        Tap(*dialog->rateUsButton);
        host.Advance(0.5);
        // The count continues from one showing to the next: 1 after the first press, 2 after the
        // second, with the dialog closed by each.
        EXPECT_EQ(data->RateUsClicked.Value(), showing);
        EXPECT_EQ(Shown<RateUsScreen>(), nullptr);
    }
    EXPECT_EQ(Application::openedUrls(),
              (Lines{"https://play.google.com/store/apps/details?id=com.example.evo%20game",
                     "https://play.google.com/store/apps/details?id=com.example.evo%20game"}));
    rateUs->RateUs.Execute();
    host.Advance(1.0);
    Tap(*Shown<RateUsScreen>()->backButton);
    host.Advance(0.5);
    EXPECT_EQ(Shown<RateUsScreen>(), nullptr);
    EXPECT_EQ(data->RateUsClicked.Value(), 2) << "back counts nothing";
}

TEST(StorePageUrl, TheIdIsAddedAsTheQueryAndEncoded) {
    // A base without a query gets "?", one that already has a query gets "&". In the last case the
    // reserved characters of the id are escaped, so "a&b=c#d" stays one value and cannot start
    // another parameter or a fragment.
    EXPECT_EQ(RateUsScreen::StorePageUrl("https://store.example/details", "com.a.b"),
              "https://store.example/details?id=com.a.b");
    EXPECT_EQ(RateUsScreen::StorePageUrl("https://store.example/details?hl=en", "com.a.b"),
              "https://store.example/details?hl=en&id=com.a.b");
    EXPECT_EQ(RateUsScreen::StorePageUrl("https://s/d", "a&b=c#d"), "https://s/d?id=a%26b%3Dc%23d");
}

// The rule after a won round: Level at least 1, divisible by the frequency, and no rate press yet.
TEST_F(PanelTest, TheDialogIsOfferedAtEveryFifthLevelUntilRatedAndNeverWithAFrequencyOfZero) {
    struct Case {
        int level, frequency, clicked;
        bool offered;
    };
    // Level 0 is divisible by 5 yet refused for being below 1, and 10 is refused only once a press
    // is counted. Frequency 0 must mean no offer, not a division by zero; frequency 1 offers at
    // level 3, as it would at any level from 1 up.
    const Case cases[] = {{0, 5, 0, false}, {4, 5, 0, false},  {5, 5, 0, true},  {10, 5, 0, true},
                          {15, 5, 0, true}, {10, 5, 1, false}, {5, 0, 0, false}, {3, 1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.frequency));
        data->Level.SetValue(c.level);
        data->RateUsClicked.SetValue(c.clicked);
        configs.core->rateUsFrequency = c.frequency;
        rateUs->RateUsCheck.Execute();
        EXPECT_EQ(Shown<RateUsScreen>() != nullptr, c.offered);
        // An offered dialog is closed before the next case; left open, it would make a following
        // case that expects none fail.
        if (auto* dialog = Shown<RateUsScreen>()) gui->Close(dialog, false);
    }
    data->RateUsClicked.SetValue(1);
    // RateUs is the direct request and RateUsCheck the one bound by the rule. With a press already
    // counted, the check would refuse.
    rateUs->RateUs.Execute();
    EXPECT_NE(Shown<RateUsScreen>(), nullptr) << "asked for, it opens whatever the rule says";
}

TEST(SettingsAcrossARestart, TheSwitchesSurviveTheProcessAndApplyAtTheNextStart) {
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal below clears what an earlier process with the same id may have left.
    const auto store = std::filesystem::temp_directory_path() / ("evo-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store);
    {
        // The scope ends the first game before the second begins, so the second can know the
        // switches only from the store.
        GameRun first(store);
        first.StartInLobby();
        SettingsMenu* settings = first.Shown<TopPanel>()->GetComponentInChildren<SettingsMenu>(true);
        first.Tap(*settings->settingsButton);
        first.Tap(*settings->soundToggle);
        first.Tap(*settings->vibroToggle);
        // Stops here if the tap did not reach the switch, as the second run would then have
        // nothing to prove.
        ASSERT_FALSE(first.data->SoundEnabled.Value());
    }
    {
        GameRun second(store);
        second.StartInLobby();
        EXPECT_FALSE(second.data->SoundEnabled.Value());
        EXPECT_FALSE(second.data->VibrationEnabled.Value());
        EXPECT_FALSE(second.sound->SoundEnabled.Value());
        EXPECT_FALSE(second.vibrations->VibrationsEnabled.Value());
        SettingsMenu* settings = second.Shown<TopPanel>()->GetComponentInChildren<SettingsMenu>(true);
        // The toggles are checked besides the data and the managers, because they could show "on"
        // while the sound is off.
        EXPECT_FALSE(settings->soundToggle->isOn());
        EXPECT_FALSE(settings->vibroToggle->isOn());
    }
    std::filesystem::remove_all(store);
}

}  // namespace

// Start-up from the loader to the lobby: the loader's label and fade, the order across the managers,
// the level and the screens, the registry's order, the switches before the first level, the
// development and release differences, and start-ups that cannot finish.
#include <gtest/gtest.h>

#include <fstream>

#include "app_template/app_core/M.h"
#include "app_template/cheats/CheatLogic.h"
#include "app_template/cheats/CheatsScreen.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/TopPanel.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/world/MWorld.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Application.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/store/PersistentStore.h"
#include "tests/app_template/app_core/StartUpFixture.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using namespace startuptests;

namespace {

// Runs whole start-ups on stepped time, from the loader's scene to the lobby or to the failure
// that stops them. A test first chooses what GameProd is and sets inGameProd or the store, then
// calls Prepare() or MakeLoader(), and steps frames. RunStartUp() returns true for a failed
// start-up as well as a finished one, so the AppInitialized and StartUpFailed flags tell the two
// apart. The type declared here differs from the base fixture only in passing false for
// development.
struct ReleaseStartUpTest : StartUpTest {
    ReleaseStartUpTest() : StartUpTest(false) {}
};

TEST_F(StartUpTest, TheLoaderAnimatesItsLabelEveryThreeTenthsOfASecond) {
    // An empty scene holds no application core, so the start-up does not finish and the label goes
    // on animating.
    gameProd = GameProd::Empty;
    MakeLoader();
    Lines changes;
    std::string last = label->text();
    for (int frame = 1; frame <= 80; ++frame) {
        // At 0.02 s a frame, 0.3 s is 15 frames. The 80 frames cover 1.6 s, enough for five
        // changes; a sixth would fall on frame 90. After three dots the label goes back to one.
        host.Step(0.02);
        if (label->text() != last) {
            last = label->text();
            changes.push_back(std::to_string(frame) + " " + last);
        }
    }
    // Frame n ends at n x 0.02 s: the first change comes at 0.3 s.
    EXPECT_EQ(changes, (Lines{"15 Loading.", "30 Loading..", "45 Loading...", "60 Loading.", "75 Loading.."}));
}

TEST_F(StartUpTest, TheLoaderFadesOutOnceStartUpHasFinishedAndGoes) {
    Prepare();
    ASSERT_TRUE(RunStartUp());
    ASSERT_TRUE(AppCore::AppInitialized().Value()) << ::testing::PrintToString(TakeLog());
    // The loader is about to destroy itself, which would leave the raw pointer dangling; the Ref
    // tests false once its object is gone.
    Ref<AppLoader> kept(loader);
    auto* group = loader->GetComponent<ui::CanvasGroup>();
    // Halfway through the 0.5 s fade, so the alpha must lie strictly between 0 and 1. The next 0.3
    // s brings the total to 0.55 s, just past the end.
    host.Advance(0.25);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    host.Advance(0.3);
    EXPECT_FALSE(kept) << "the loader destroys itself 0.5 s after the start-up";
    EXPECT_TRUE(SceneObject::FindObjectOfType<AppCore>()) << "the application core stays";
}

TEST_F(StartUpTest, ALoaderThatFindsTheStartUpDoneFadesAtOnce) {
    // Set before the loader exists, so the loader meets a finished start-up instead of waiting for
    // one to finish.
    AppCore::AppInitialized().SetValue(true);
    gameProd = GameProd::Empty;
    MakeLoader();
    auto* group = loader->GetComponent<ui::CanvasGroup>();
    host.StepFrames(5);
    EXPECT_LT(group->alpha(), 1.0f) << "fading from the frame after the scene load";
    host.Advance(0.6);
    EXPECT_FALSE(SceneObject::Find("Loader"));
}

TEST_F(StartUpTest, StartUpRunsInOrderFromTheSdkToTheLobby) {
    // The hooks go in while GameProd is being built, before its objects start, so even the first
    // events reach the journal.
    inGameProd = [this] {
        sdk::PublisherSdk::AddInitializedListener([this] { journal.push_back("sdk ready"); });
        // Skip(1) passes over the value already held when subscribing, so the journal gets only
        // the level that the start-up publishes. The line is put together inside the callback and
        // so records the state at that very moment: registry, sound switch and cover.
        world->CurrentLevel.Skip(1).Subscribe([this](const Ref<LevelData>&) {
            const bool filled = M::Game && M::World && M::Data && M::Config && M::Gui && M::Vibrations && M::RateUs &&
                                M::Pool && M::Sound && M::Camera && M::Tools && M::Arrows && M::Advertising &&
                                M::Analytics;
            journal.push_back(std::string("level published: registry ") + (filled ? "filled" : "empty") +
                              ", switches " + (sound->SoundEnabled.Value() ? "bound" : "unbound") + ", cover " +
                              (staticCanvas->fadeCanvasGroup.As<ui::CanvasGroup>()->alpha() == 1.0f ? "on" : "off"));
        });
        world->LevelLoaded.Skip(1).Subscribe([this](bool loaded) {
            if (loaded) journal.push_back("level loaded");
        });
        // The delegate is called for hiding as well as showing; only showing is recorded, which
        // gives the order in which the screens appear.
        gui->OnGuiStackChanged.Add(
            Delegate<void(GuiControllerBase*, bool)>("StartUpTest", "Shown", [this](GuiControllerBase* c, bool shown) {
                if (shown) journal.push_back("show " + c->sceneObject()->name());
            }));
        AppCore::AppInitialized().Skip(1).Subscribe([this](bool) { journal.push_back("app initialized"); });
    };
    Prepare();
    ASSERT_TRUE(RunStartUp()) << ::testing::PrintToString(TakeLog());
    EXPECT_EQ(journal, (Lines{"sdk ready", "level published: registry filled, switches bound, cover on", "level loaded",
                              "show TopPanel (Clone)", "show LobbyScreen (Clone)", "show CheatsScreen (Clone)",
                              "app initialized"}));
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // The cover was still opaque when the level was published; 0.6 s after the start-up its 0.5 s
    // fade must be over.
    host.Advance(0.6);
    EXPECT_EQ(staticCanvas->fadeCanvasGroup.As<ui::CanvasGroup>()->alpha(), 0.0f) << "uncovered over 0.5 s";
    EXPECT_EQ(TakeLogWith("Error"), Lines{});
}

TEST_F(StartUpTest, AStoredSoundSwitchOffSilencesSoundAndMusicBeforeTheFirstLevel) {
    // The switches have to be in the store before the start-up runs, because what is tested is
    // that stored values are applied.
    PersistentStore::SetInt("SoundEnabled", 0);
    PersistentStore::SetInt("VibrationEnabled", 0);
    inGameProd = [this] {
        // Read at the moment the first level is published, so a switch applied any later would
        // show up as "on".
        world->CurrentLevel.Skip(1).Subscribe([this](const Ref<LevelData>&) {
            journal.push_back(std::string("sound ") + (sound->SoundEnabled.Value() ? "on" : "off") + ", music " +
                              (sound->MusicEnabled.Value() ? "on" : "off") + ", vibrations " +
                              (vibrations->VibrationsEnabled.Value() ? "on" : "off"));
        });
    };
    Prepare();
    ASSERT_TRUE(RunStartUp());
    // Only the sound key was stored as 0, yet music is off too: the one stored switch drives both.
    EXPECT_EQ(journal, Lines{"sound off, music off, vibrations off"});
    // The switch keeps driving both: turned on, both come on.
    data->SoundEnabled.SetValue(true);
    EXPECT_TRUE(sound->SoundEnabled.Value());
    EXPECT_TRUE(sound->MusicEnabled.Value());
}

TEST_F(StartUpTest, ADevelopmentBuildRunsTheConsoleAndTheCheats) {
    Prepare();
    ASSERT_TRUE(RunStartUp());
    host.StepFrames(2);
    EXPECT_TRUE(Application::multiTouchEnabled()) << "left untouched";
    EXPECT_NE(console::DebugConsole::Instance(), nullptr);
    EXPECT_TRUE(CheatLogic::Instance().IsInitialized());
    // TryGet() returns null for a screen that does not exist instead of creating it, so it can be
    // used to check for absence as well.
    auto* cheats = gui->TryGet<CheatsScreen>();
    ASSERT_NE(cheats, nullptr);
    EXPECT_EQ(cheats->GetDisplayMode(), DisplayMode::Persistent);
}

TEST_F(ReleaseStartUpTest, AReleaseBuildHasNeitherConsoleNorCheats) {
    Prepare();
    ASSERT_TRUE(RunStartUp());
    host.StepFrames(2);
    EXPECT_FALSE(Application::multiTouchEnabled());
    EXPECT_EQ(console::DebugConsole::Instance(), nullptr);
    EXPECT_FALSE(CheatLogic::Instance().IsInitialized());
    EXPECT_EQ(gui->TryGet<CheatsScreen>(), nullptr);
    // These two screens show that the gui did come up, so the missing cheat screen is due to the
    // release setting and not to a failed start-up.
    EXPECT_NE(gui->TryGet<LobbyScreen>(), nullptr);
    EXPECT_NE(gui->TryGet<TopPanel>(), nullptr);
}

TEST_F(StartUpTest, AnErrorInsideTheStartUpStopsItWithALineAndTheLoaderSaysSo) {
    // With the template gone, the lobby cannot be created. This failure comes late, after the
    // managers and the level, and has to be caught there as well.
    std::erase_if(guiTemplates, [](const Ref<Prefab>& t) { return t->name() == "LobbyScreen"; });
    Prepare();
    ASSERT_TRUE(RunStartUp());
    EXPECT_TRUE(AppCore::StartUpFailed().Value());
    EXPECT_FALSE(AppCore::AppInitialized().Value());
    EXPECT_EQ(TakeLogWith("Start-up stopped"),
              Lines{"Error: [AppCore] Start-up stopped: No such gui in GuiPool: LobbyScreen"});
    // The two waits bracket the delay before quitting: after 1.0 s the label shows the failure but
    // no quit is requested, and after 2.5 s in all it is.
    host.Advance(1.0);
    EXPECT_EQ(label->text(), "Loading failed");
    EXPECT_TRUE(SceneObject::Find("Loader")) << "the loader stays, without animating";
    EXPECT_FALSE(Application::quitRequested()) << "the failure is shown for a while first";
    host.Advance(1.5);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitStatus(), AppLoader::FailureExitStatus);
}

TEST_F(StartUpTest, AManagerThatNeverRegistersStopsTheStartUpAfterItsTimeOuts) {
    // A disabled manager does not register, so the start-up waits for it until the time-out.
    inGameProd = [this] { data->SetEnabled(false); };
    Prepare();
    // Waits for up to 70 s of stepped time instead of RunStartUp()'s 10 s, and only for the
    // failure flag, as the waits for the manager must run out first.
    ASSERT_TRUE(StepUntil([] { return AppCore::StartUpFailed().Value(); }, 70));
    EXPECT_EQ(TakeLogWith("Start-up stopped"),
              Lines{"Error: [AppCore] Start-up stopped: the MData manager is not available"});
    // Game and World come before Data in the registry's order; what was filled before the failure
    // stays filled.
    EXPECT_TRUE(M::Game) << "the managers before it are in the registry";
    EXPECT_FALSE(M::Data);
}

TEST_F(StartUpTest, AGameSceneThatCannotBeLoadedStopsTheLoader) {
    // The scene source then answers that it does not know GameProd. No application core is ever
    // built, so the loader itself must report the failure, show it and quit.
    gameProd = GameProd::Unknown;
    MakeLoader();
    host.StepFrames(5);
    EXPECT_EQ(TakeLogWith("Start-up stopped"),
              Lines{"Error: [AppLoader] Start-up stopped: the scene GameProd could not be loaded"});
    EXPECT_EQ(label->text(), "Loading failed");
    host.Advance(2.5);
    EXPECT_EQ(Application::exitStatus(), AppLoader::FailureExitStatus);
}

}  // namespace

namespace {

TEST_F(StartUpTest, ABrokenStoreFileStartsTheGameAtTheFirstLevelWithALine) {
    // The store is closed before its file is replaced and opened again afterwards, so that Open()
    // meets the broken contents.
    PersistentStore::Close();
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // store opens it.
        std::ofstream garbage(host.dataDir() / PersistentStore::FileName, std::ios::binary);
        garbage << "\x13\x37 this is no database \xff\xfe\x00\x01";
    }
    PersistentStore::Open(host.dataDir());
    const Lines storeLines = TakeLogWith("Store:");
    ASSERT_EQ(storeLines.size(), 1u);
    // A match at position 0 means the line starts with this text; the rest, which holds the file's
    // name, is left out of the comparison.
    EXPECT_EQ(storeLines[0].rfind("Error: Store: moved unusable file '", 0), 0u) << storeLines[0];
    Prepare();
    ASSERT_TRUE(RunStartUp());
    EXPECT_TRUE(AppCore::AppInitialized().Value());
    // With the old file moved aside the store is empty, so the region, the level and the sound
    // switch all take their defaults.
    EXPECT_EQ(data->CurrentRegion(), MData::Regions::Green);
    EXPECT_EQ(data->CurrentRegionLevel(), 0);
    EXPECT_TRUE(data->SoundEnabled.Value());
    EXPECT_EQ(world->CurrentLevel.Value()->sceneObject()->name(), "Green_1 (Clone)");
}

TEST_F(StartUpTest, AHostileStoreStartsTheGameAtAPlayablePlaceWithALine) {
    // Three kinds of bad value: a region that does not exist, a negative level index, and text
    // under a key that is read as a number. The start-up must survive all of them together.
    PersistentStore::SetInt(MData::CurrentRegionKey, 42);
    PersistentStore::SetInt(MData::CurrentRegionLevelKey, -7);
    PersistentStore::SetString("Level", "\xff\xfe");
    Prepare();
    ASSERT_TRUE(RunStartUp());
    EXPECT_TRUE(AppCore::AppInitialized().Value());
    // The replaced region and level share one line: once region 42 is rejected, play moves to
    // Green at level 0 and the stored -7 is not used.
    EXPECT_EQ(TakeLogWith("[MData]"),
              Lines{"Error: [MData] The stored region 42 has no levels; play goes on in Green, level 0"});
    EXPECT_EQ(world->CurrentLevel.Value()->sceneObject()->name(), "Green_1 (Clone)");
    EXPECT_EQ(data->Level.Value(), 0);
}

}  // namespace

namespace {

TEST_F(StartUpTest, WithoutAnyLevelTheStartUpStopsWithALine) {
    // The lists are emptied but the regions stay in the map. Green is therefore still found, and
    // the lookup fails on entry 0 of a list with 0 entries, as the second error line says.
    for (auto& [region, list] : configs.levels->Levels) list.levels.clear();
    Prepare();
    ASSERT_TRUE(RunStartUp());
    EXPECT_TRUE(AppCore::StartUpFailed().Value());
    EXPECT_EQ(
        TakeLogWith("Error"),
        (Lines{"Error: LevelsConfig.Levels has no level in any region",
               "Error: [AppCore] Start-up stopped: LevelsConfig.Levels[Green].levels has no entry 0 (0 entries)"}));
}

}  // namespace

namespace {

TEST_F(StartUpTest, AFirstLevelThatCannotBeLoadedStopsTheStartUpWithALine) {
    Prepare();
    // Changed after Prepare() has written the levels and before RunStartUp() steps any frame.
    // Green still has an entry 0, so the configuration passes and the failure comes only when the
    // level is loaded.
    configs.levels->Levels[MData::Regions::Green].levels[0] = "NoSuchLevel";
    ASSERT_TRUE(RunStartUp());
    EXPECT_TRUE(AppCore::StartUpFailed().Value());
    EXPECT_EQ(TakeLogWith("Start-up stopped"),
              Lines{"Error: [AppCore] Start-up stopped: the level Levels/NoSuchLevel could not be loaded"});
    EXPECT_EQ(gui->TryGet<LobbyScreen>(), nullptr) << "no lobby without a level";
    // Long enough for both stages of the failure: the label's text and the request to quit.
    host.Advance(2.5);
    EXPECT_EQ(label->text(), "Loading failed");
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitStatus(), AppLoader::FailureExitStatus);
}

}  // namespace

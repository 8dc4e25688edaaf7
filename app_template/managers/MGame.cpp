/*
 * Runs a round from its launch to the return to the lobby. LaunchRound binds the end condition;
 * its first signal starts EndRound, which stops play, waits, shows the end screen, reports the
 * result and turns DNA into region levels. The end screen's events then clear the finished level
 * and load the one earned, while OpenLobby waits for a running load or starts one itself.
 * _roundDisposables holds the end subscription, and _roundInProgress tells whether a launched
 * round still lacks its result.
 */
#include "app_template/managers/MGame.h"

#include <memory>

#include "app_template/app_core/M.h"
#include "app_template/cheats/CheatsScreen.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/AnalyticsHelper.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/TopPanel.h"
#include "architecture/TimeSpanExtension.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/text/Format.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using Vornek::Quillmore::Enums::RegionName;

MGame::~MGame() = default;

Task<> MGame::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    PlayerDinoLvlInGame.SetValue(0);
}

Task<> MGame::LaunchRound() {
    _roundDisposables.Clear();
    M::Gui->Show<GameScreen>(DisplayMode::Screen);
    ActiveGameplay.SetValue(true);
    // Bound before OnRoundStarted, so that an end condition raised by one of its handlers is not
    // missed.
    BindGameEnd();
    _roundInProgress = true;
    OnRoundStarted.Execute();
    RoundVictoryResult.SetValue(false);
    const int level = M::Data->Level.Value();
    sdk::PublisherSdk::NotifyLevelStart(level);
    AnalyticsHelper::Track::LevelStart(level);
    co_return;
}

void MGame::BindGameEnd() {
    // First() lets one signal through, so a loss raised right after a win cannot end the round
    // twice. LaunchRound, EndRound and OpenLobby each clear the subscription.
    GameEndConditionReached.First()
        .Subscribe([this](bool victory) {
            if (IsAlive()) EndRound(victory).Forget();
        })
        .AddTo(_roundDisposables);
}

Task<> MGame::EndRound(bool victory) {
    _roundDisposables.Clear();
    // Dropped before the delay: an OpenLobby call during the wait would otherwise set
    // CollectedDnaOnLvl to 0 before CalculatePlayerReward has added it.
    _roundInProgress = false;
    countEnemyPriority = 0;
    RoundVictoryResult.SetValue(victory);
    M::Vibrations->PlayVibration(victory ? "RoundWin" : "RoundLose");
    ActiveGameplay.SetValue(false);
    const CoreConfig& core = *M::Config->Core();
    co_await TimeSpanExtension::GetAwaiter(
        TimeSpan::FromSeconds(victory ? core.WinScreenDelay() : core.LooseScreenDelay()));
    OnRoundFinished.Execute(victory);

    // Read after the delay, since the level may have been changed or cleared in the meantime.
    Ref<LevelData> level = M::World->CurrentLevel.Value();
    const Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player = level ? level->Player() : nullptr;
    if (player) {
        if (player->StateMachine)
            player->StateMachine->ChangeState(std::make_shared<Vornek::PlayerStateMachine::IdlePlayerState>(player));
        player->CanMove.SetValue(false);
    } else {
        Log::Warning("[MGame] The round ended with no live player in the level");
    }

    // The result is reported and the DNA converted even when the end screen cannot be shown.
    try {
        if (GameEndScreen* screen = M::Gui->Show<GameEndScreen>(DisplayMode::Screen)) AttachEndScreenHooks(*screen);
    } catch (const std::exception& error) {
        Log::Error(std::string("[MGame] The end screen cannot be shown: ") + error.what());
    }

    // Taken before the reward, which can overwrite Level; the reports must carry the number of the
    // round just played.
    const int number = M::Data->Level.Value();
    if (victory)
        AnalyticsHelper::Track::LevelCompleted(number);
    else
        AnalyticsHelper::Track::LevelFailed(number);
    sdk::PublisherSdk::NotifyLevelCompleted(number, victory);
    CalculatePlayerReward();
}

void MGame::AttachEndScreenHooks(GameEndScreen& screen) {
    // A re-shown screen from an earlier round may still carry the open hook: take it out first.
    if (_gameEndScreen) _gameEndScreen->OnOpen.Remove(OpenHook());
    _gameEndScreen = &screen;
    // Added before the IsOpened test, whose branch returns early; otherwise a screen without an
    // open animation would never get this handler.
    screen.OnProgressFillCompleted.Add(
        Delegate<void()>(this, &MGame::GameEndScreenOnProgressFillCompleted, "GameEndScreenOnProgressFillCompleted"));
    // The open event of a screen without an open animation is raised inside the show, before anyone
    // could be added to it; the hook then runs at once.
    if (screen.IsOpened()) {
        GameEndScreenOnOpen();
        return;
    }
    screen.OnOpen.Add(OpenHook());
}

Delegate<void()> MGame::OpenHook() {
    return Delegate<void()>(this, &MGame::GameEndScreenOnOpen, "GameEndScreenOnOpen");
}

// Takes itself out, so it runs once per showing. On the direct call from AttachEndScreenHooks the
// hook was not added, and only the clearing matters.
void MGame::GameEndScreenOnOpen() {
    if (_gameEndScreen) _gameEndScreen->OnOpen.Remove(OpenHook());
    M::World->ClearLevel();
}

void MGame::GameEndScreenOnProgressFillCompleted() {
    if (_gameEndScreen)
        _gameEndScreen->OnProgressFillCompleted.Remove(Delegate<void()>(
            this, &MGame::GameEndScreenOnProgressFillCompleted, "GameEndScreenOnProgressFillCompleted"));
    LoadEarnedLevel().Forget();
}

Task<> MGame::LoadEarnedLevel() {
    auto& world = *M::World;
    // The lobby may have loaded it already (continue pressed before the counters filled).
    if (world.IsLevelLoadInProgress || world.LevelLoaded.Value()) co_return;
    co_await world.LoadLevel(M::Data->CurrentRegion(), M::Data->CurrentRegionLevel());
}

// Adds the round's DNA to the stored total and spends a copy of it on level thresholds. With 5
// stored, 30 from the round and thresholds 10, 20, 40 from level 0: 35 passes 10 and leaves 25, 25
// passes 20 and leaves 5, and 5 is short of 40, so play stands at level 2. CollectedDna itself
// stays 35.
void MGame::CalculatePlayerReward() {
    MData& data = *M::Data;
    data.CollectedDna.SetValue(data.CollectedDna.Value() + CollectedDnaOnLvl.Value());
    int remaining = data.CollectedDna.Value();
    const Quillmore::Configs::DnaConfig* dna = M::Config->DnaConfig();
    if (!dna) {
        Log::Error("[MGame] DnaConfig is not stated; the round's DNA raises no region level");
        return;
    }
    for (;;) {
        // Read anew on each pass, because the setter may have moved to level 0 of another region
        // with its own table. The loop ends because each pass takes a positive threshold from
        // remaining.
        const auto region = data.CurrentRegion();
        const int level = data.CurrentRegionLevel();
        auto entry = dna->dnaForEvolution.find(region);
        if (entry == dna->dnaForEvolution.end()) {
            Log::Error(text::Format("[MGame] DnaConfig has no DNA table for the region {0}; the reward stops there",
                                    RegionName(region)));
            return;
        }
        const std::vector<int>& thresholds = entry->second.dNAs;
        if (level < 0 || level >= static_cast<int>(thresholds.size())) {
            Log::Error(text::Format(
                "[MGame] DnaConfig has no threshold for {0} level {1} ({2} entries); the reward stops there",
                RegionName(region), level, thresholds.size()));
            return;
        }
        const int threshold = thresholds[static_cast<size_t>(level)];
        if (threshold <= 0) {
            Log::Error(text::Format("[MGame] The DNA threshold of {0} level {1} is {2}; the reward stops there",
                                    RegionName(region), level, threshold));
            return;
        }
        if (remaining < threshold) return;
        data.SetCurrentRegionLevel(level + 1);
        // Copies the level after the setter rather than level + 1: from level 2 of a region with 3
        // levels, the setter turns 3 into level 0 of the next region, and Level becomes 0.
        data.Level.SetValue(data.CurrentRegionLevel());
        remaining -= threshold;
    }
}

Task<> MGame::OpenLobby(bool restart, bool victory) {
    _roundDisposables.Clear();
    if (_roundInProgress) {
        // The round did not end: its DNA was never granted.
        _roundInProgress = false;
        CollectedDnaOnLvl.SetValue(0);
    }
    M::Gui->CloseAllExcept({typeid(CheatsScreen), typeid(TopPanel)});
    M::Gui->FadeIn.Execute({1.0f, {}});
    // A load already running, such as LoadEarnedLevel's, is waited out before LevelLoaded is
    // tested; an earlier test could start a second load.
    co_await WaitUntil([] { return !M::World || !M::World->IsLevelLoadInProgress; });
    if (!M::World->LevelLoaded.Value()) co_await LoadLevelForLobby();
    M::Gui->FadeOut.Execute({1.0f, {}});
    M::Gui->Show<LobbyScreen>(DisplayMode::Screen, [victory, restart](LobbyScreen&) {
        if (victory && !restart && M::RateUs) M::RateUs->RateUsCheck.Execute();
    });
}

Task<> MGame::LoadLevelForLobby() {
    // A level that cannot load must not keep the lobby from showing: the error is logged and the lobby
    // comes anyway.
    try {
        co_await M::World->LoadLevel(M::Data->CurrentRegion(), M::Data->CurrentRegionLevel());
    } catch (const OperationCanceled&) {
        // Cancellation is passed on before the general handler can log it as a load error, so a
        // cancelled OpenLobby stops instead of showing the lobby.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("[MGame] The lobby's level cannot be loaded: ") + error.what());
    }
}

GameEndScreen* MGame::ShownGameEndScreen() const {
    return _gameEndScreen ? _gameEndScreen.get() : nullptr;
}

// Food and enemy entries go with the screen, since these containers hold references to scene
// objects too.
void MGame::ReleaseRuntimeReferences() {
    _gameEndScreen = none;
    _foodData.clear();
    _enemyData.clear();
    allFoodInLevel.clear();
}

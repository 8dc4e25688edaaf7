#pragma once
// MGame: the round flow (LaunchRound, EndRound through BindGameEnd, OpenLobby), the conversion of a
// round's DNA into region progress (CalculatePlayerReward), and the hub of the gameplay signals: the
// commands and observable values below, which other parts raise and observe.
//
// Decisions on faults of the round flow (each tested):
// - EndRound without a live level or player logs "[MGame] The round ended with no live player in the
//   level" as a warning and goes on without the player's idle switch, so the end screen, the
//   publisher's notice and the reward still come.
// - The end screen's open hook is attached so that it runs also when the screen's open animation
//   ends inside the show (a screen without animation): the finished level is always cleared.
// - CalculatePlayerReward stops, with an error line, at a threshold that is missing (a region without
//   a table, a table shorter than the region's levels) or not positive, instead of reading past the
//   table or looping for ever; the DNA already added stays added.
// - OpenLobby loads the level of the current region and region level itself when no level is loaded
//   and none is loading (continue pressed before the end screen's fill loaded it), so the lobby never
//   shows over no level; the fill hook then loads nothing. A round that was launched and did not end
//   (a restart, the level cheat) gives no DNA: OpenLobby sets CollectedDnaOnLvl to 0.
// Every flow that waits is owned by the manager and resumes only while it lives.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app_template/screens/GameEndScreen.h"
#include "architecture/Manager.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/food/CFood.h"
#include "platform/physics/Collider.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/rx/ReactiveProperty.h"

class MGame : public Manager<MGame> {
public:
    using CFood = Vornek::Quillmore::Components::CFood;
    using CEnemy = Vornek::Quillmore::Components::CEnemy;
    using ColliderMap = std::unordered_map<platform::Ref<platform::Collider>, platform::Ref<CFood>>;
    using EnemyMap = std::unordered_map<platform::Ref<platform::Collider>, platform::Ref<CEnemy>>;

    // The highest form index.
    static constexpr int DinoMaxLevel = 8;

    ~MGame() override;

    platform::rx::ReactiveCommand<> OnRoundStarted;
    // Payload: victory.
    platform::rx::ReactiveCommand<bool> OnRoundFinished;
    platform::rx::ReactiveCommand<bool> GameEndConditionReached;
    platform::rx::ReactiveProperty<bool> ActiveGameplay{false};
    platform::rx::ReactiveProperty<bool> RoundVictoryResult{false};
    // The edible food of the level by collider.
    ColliderMap& FoodData() { return _foodData; }
    platform::rx::ReactiveProperty<int> DnaOnLvl{0};
    // DNA eaten in the round.
    platform::rx::ReactiveProperty<int> CollectedDnaOnLvl{0};
    EnemyMap& EnemyData() { return _enemyData; }
    platform::rx::ReactiveCommand<> PlayerIsEvaluate;
    platform::rx::ReactiveCommand<> EatAction;
    // Payload: percent of the bar.
    platform::rx::ReactiveCommand<float> AddValueToGrowingBarLine;
    platform::rx::ReactiveCommand<> StartSmallEvolution;
    // Payload: seconds.
    platform::rx::ReactiveCommand<float> StartTimer;
    platform::rx::ReactiveCommand<> TimeIsOver;
    platform::rx::ReactiveProperty<bool> IsTimeIsOver{false};
    int countEnemyPriority = 0;
    platform::rx::ReactiveCommand<> SetFoodLayersInLevel;
    platform::rx::ReactiveCommand<> ActivatePlayerCollider;
    platform::rx::ReactiveCommand<> ResetBarSmooth;
    // Payload: form.
    platform::rx::ReactiveCommand<int> ChangeCameraPointsSettings;
    std::vector<platform::Ref<CFood>> allFoodInLevel;
    platform::rx::CompositeDisposable playerColliderDisposable;
    platform::rx::ReactiveCommand<> PlayerFinishEvolution;
    platform::rx::ReactiveProperty<bool> BarInResetProcess{false};
    // The player's form in the round.
    platform::rx::ReactiveProperty<int> PlayerDinoLvlInGame{0};
    platform::rx::ReactiveCommand<> UpgradePlayerDinoLvlInGame;
    // Payload: the level's evolution step.
    platform::rx::ReactiveCommand<int> DestroyFenceByEvolutionStep;
    platform::rx::ReactiveCommand<> TheBarWasUpgrade;
    // Bar fractions eaten in the round (three r).
    platform::rx::ReactiveProperty<float> CurrrentPercentFoodAtLevel{0};

    platform::Task<> LaunchRound();
    platform::Task<> EndRound(bool victory);
    platform::Task<> OpenLobby(bool restart, bool victory);
    void BindGameEnd();
    void CalculatePlayerReward();
    void GameEndScreenOnOpen();
    void GameEndScreenOnProgressFillCompleted();

    // The end screen shown by the last EndRound, or none.
    GameEndScreen* ShownGameEndScreen() const;
    // Lets go of the end screen; the field table calls it once the manager is destroyed.
    void ReleaseRuntimeReferences();

protected:
    platform::Task<> ManagerInitialization() override;

private:
    void AttachEndScreenHooks(GameEndScreen& screen);
    platform::Delegate<void()> OpenHook();
    platform::Task<> LoadEarnedLevel();
    platform::Task<> LoadLevelForLobby();

    platform::rx::CompositeDisposable _roundDisposables;
    ColliderMap _foodData;
    platform::Ref<GameEndScreen> _gameEndScreen;
    EnemyMap _enemyData;
    // A round is launched and has not ended.
    bool _roundInProgress = false;
};

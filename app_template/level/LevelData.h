#pragma once
// LevelData: the root component of every level asset. It carries the level's editor-set facts (the
// player's start form, the camera points, the start point, the tutorial and bonus flags) and runs the
// player's life in the level. The world manager creates the level object and awaits Initialize.
//
// Initialize(levelStartLoadTime): logs "[Level] Start Initialize: {0}" (time since the load began,
// VxLog, Red), awaits the tools and input managers, resets the evolution step counter, clears
// PlayerWasBorn, sets shakeSessionEnd, sets MGame::PlayerDinoLvlInGame to the start form and logs
// "[Level] Egg Finish Initialize: {0}" (the region's egg comes with the round). When the level root is disabled it
// empties MGame::allFoodInLevel, resets the tools (PlayerWasBorn false) and clears its subscriptions.
//
// The level's navigation mesh is baked by the world manager from the level's ground when the level is
// created, so the level root carries no navigation surface of its own.
#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "gameplay/enemies/EAllObjectTypes.h"
#include "gameplay/player/CPlayer.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/rx/Disposable.h"
#include "platform/text/DateTime.h"

class LevelData : public platform::Behaviour {
public:
    // Seconds between the final jump animation and the squash.
    static constexpr float JumpTimeDelay = 0.35f;

    platform::Task<> Initialize(platform::DateTime levelStartLoadTime);
    // Player's speed = entry `index` of CoreConfig::PlayerSpeed (std::out_of_range naming the table
    // when it has none).
    void ChangePlayerSpeed(int index);
    void ResetAllEvolutionCounter() { _allEvolutionCounter = 1; }

    // The player of this level, from its spawn on.
    const platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer>& Player() const { return _player; }
    const platform::Ref<Vornek::Quillmore::Components::CCameraPoints>& CameraPoints() const { return _cameraPoints; }
    bool IsBonusLevel() const { return _isBonusLevel; }

    // An evolution or the final jump has started (nothing sets it back within the level).
    bool PlayerInEvaluateProcess = false;

    // Editor-set.
    Vornek::Corvale::EAllObjectTypes _playerFormForStartLevel = Vornek::Corvale::EAllObjectTypes::Parasaurolophus0;
    Vornek::Corvale::EAllObjectTypes _playerFormForEndLevel = Vornek::Corvale::EAllObjectTypes::Parasaurolophus0;
    platform::Ref<Vornek::Quillmore::Components::CCameraPoints> _cameraPoints;
    bool _hasTutorial = false;
    platform::Ref<platform::Transform> _playerStartPoint;
    bool _isBonusLevel = false;

    platform::rx::CompositeDisposable _levelDisposable;
    platform::Ref<MTools> _mTools;
    platform::Vector3 _playerFormBaseScale;
    int _quillmoreStepCounter = 0;
    platform::Ref<MInput> _mInput;
    int _allEvolutionCounter = 1;
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;

protected:
    void OnDisable() override;
};

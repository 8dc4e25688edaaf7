#pragma once
// LevelData: the root component of every level asset. It carries the level's editor-set facts (the
// player's start form, the camera points, the start point, the tutorial and bonus flags) and runs the
// player's life in the level. The world manager creates the level object and awaits Initialize.
//
// Initialize(levelStartLoadTime): logs "[Level] Start Initialize: {0}" (time since the load began,
// VxLog, Red), awaits the tools and input managers, resets the evolution step counter, clears
// PlayerWasBorn, sets shakeSessionEnd, sets MGame::PlayerDinoLvlInGame to the start form, places the
// region's egg at the start point (scaled for the region level, the camera points on it) and logs
// "[Level] Egg Finish Initialize: {0}". When the egg breaks (MTools::TheEggIsDestroy) the player is
// spawned at the start point from CoreConfig::PlayerTemplate in the start form: it grows from
// nothing in 0.3 s, gets its diet and, a frame later, its speed and the contacts of its collider
// (MGame::ActivatePlayerCollider); the in-round screen then shows the DNA bar (or, on a bonus level,
// the bonus text). The DNA bar asks for the evolution step (PlayerEvolutionStep: squash, fence section
// of the step, next form, bounce, re-arm), the small jumps (SmallEvolutionJumpPlayer) and the final
// bounce (FinalBouncePlayer). When the level root is disabled it empties MGame::allFoodInLevel,
// resets the tools (PlayerWasBorn false) and clears its subscriptions.
//
// Decisions:
// - The evolution stops where it is when the player dies during its squash or bounce.
// - An evolution that ends after time is over or after the round has ended does not reopen the round:
//   the player's form, speed, collider and diet are renewed, but movement, gameplay, input and the
//   player's state stay as the round's end left them.
// - A third small jump within one form keeps the speed of the second (sub-step 2); the speed table is
//   never read past the form's three entries.
// - A small jump stops after its pause when the player has died or changed form meanwhile.
// - Without an in-round screen the egg-break handler logs "[LevelData] The in-round screen is not
//   shown; the DNA bar stays hidden" and the player still spawns.
// - The per-form and per-region-level tables it reads are checked: a missing entry ends the step that
//   read it with an error naming the table ("[LevelData] ..."), nothing is read out of range.
// - The level's navigation mesh is baked by the world manager from the level's ground when the level
//   is created, so the level root carries no navigation surface of its own.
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
    // Evolves the player to the next form (nothing when it is dead or at the last form).
    void PlayerEvolutionStep();
    platform::Task<> SmallEvolutionJumpPlayer();
    platform::Task<> FinalBouncePlayer();
    // A new finish egg at the player's position under the level root, of scale 0; none without a
    // template or a player.
    platform::Ref<platform::SceneObject> CreateEggForFinish();
    // Player's speed = entry `index` of CoreConfig::PlayerSpeed (std::out_of_range naming the table
    // when it has none).
    void ChangePlayerSpeed(int index);
    void ResetAllEvolutionCounter() { _allEvolutionCounter = 1; }

    // The player of this level, from its spawn on.
    const platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer>& Player() const { return _player; }
    const platform::Ref<Vornek::Quillmore::Components::CCameraPoints>& CameraPoints() const { return _cameraPoints; }
    bool IsBonusLevel() const { return _isBonusLevel; }
    // The region egg placed at set-up (none once it has broken).
    const platform::Ref<platform::SceneObject>& Egg() const { return _egg; }
    int QuillmoreStepCounter() const { return _quillmoreStepCounter; }
    int AllEvolutionCounter() const { return _allEvolutionCounter; }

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

private:
    void PlaceEgg();
    platform::Task<> OnEggBroken();
    platform::Task<> SpawnPlayer();
    void ShowRoundScreen();
    // The current form's object, animator, outline, trail and collider from the player's objects.
    void RefreshFormReferences();
    void EvolveAfterSquash();
    platform::Task<> RearmPlayer();
    // The round still runs: time is not over and no end was reached.
    bool RoundOpen() const;
    platform::Transform* Model() const;
    static void ReportTable(const std::exception& error);

    platform::Ref<platform::SceneObject> _egg;
    bool _roundEnded = false;
};

#pragma once
// CEnemy: an enemy creature: its tuning (editor-set), its kind and diet, the current form, its
// navigation agent, its patrol points, its state machine and commands, and the renderers greyed at its
// death (ColorParts).
//
// At creation: ColorParts emptied, IsAlive set, both patrol points = the enemy's position, and the
// agent's avoidance priority = MGame::countEnemyPriority + 1, stored back into the counter (1, 2, 3 ...
// in creation order within a round). When disabled its machine changes to a new idle state.
//
// Decisions:
// - The agent's priority is the counter's value capped at 99, the highest the agent takes (later
//   enemies of a crowded round share 99); the counter itself still counts on.
// - Disabled before its state machine exists (set-up still waiting), it has no state to leave.
// - Destroyed, it lets go of its machine (its states refer back to it) and cancels its set-up.
#include <memory>
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/color_schemes/CColorPart.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "gameplay/enemies/IEnemies.h"
#include "gameplay/enemies/StateMachineForEnemy.h"
#include "platform/animation/Animator.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rx/ReactiveCommand.h"

namespace Vornek::Quillmore::Components {

class CEnemy : public Tessaly::Core::EntityComponent<CEnemy>, public Vornek::Corvale::IEnemies {
public:
    enum class EStartState : int32_t { StartPatrol = 0, StartIdle = 1, SuperIdle = 2 };

    // The highest avoidance priority an agent takes.
    static constexpr int MaxAvoidancePriority = 99;

    // IEnemies.
    platform::Vector3 Position() const override { return transform().position(); }
    bool IsAlive() const override { return _isAlive; }
    void SetIsAlive(bool value) { _isAlive = value; }
    bool EnemyForPlayer() const override { return _enemyForPlayer; }
    void SetEnemyForPlayer(bool value) override { _enemyForPlayer = value; }

    const platform::Ref<CAllObjectTypes>& AllObjectTypes() const { return _allObjectTypes; }
    const platform::Ref<platform::NavMeshAgent>& NavMeshAgent() const { return _navMeshAgent; }
    platform::Vector3 BasePointForPatrol() const { return _basePointForPatrol; }

    // The set-up's waits end with this source (cancelled when the enemy leaves its system or goes).
    platform::CancellationTokenSource& SetUpCancellation() { return _setUpCancellation; }

    float DistToPlayer = 0;
    std::vector<platform::Ref<Vornek::Pallwick::Components::CColorPart>> ColorParts;
    platform::Ref<platform::Animator> Anim;
    platform::Ref<platform::SceneObject> CurDinoForm;
    platform::Ref<platform::BoxCollider> CurCol;
    bool endGround = false;
    platform::Vector3 TargetPointForPatrol;
    platform::rx::ReactiveCommand<> EatThisObject;
    std::shared_ptr<StateMachineForEnemy> SM;
    platform::rx::ReactiveCommand<> FindPointForMove;
    bool runToBasePoint = false;
    // The form model is in place (the set-up's form step runs once per enemy).
    bool formReady = false;
    // The one armed catch handler of this enemy (each chase replaces it).
    platform::rx::Subscription catchHandler;

    // Editor-set.
    float AttentionDistance = 0;
    float SpeedForFollow = 0;
    float SpeedForPatrol = 0;
    float RadiusForPatrol = 0;
    platform::Ref<CAllObjectTypes> _allObjectTypes;
    platform::Ref<platform::NavMeshAgent> _navMeshAgent;
    platform::Ref<platform::SceneObject> enemyBaseForm;
    EStartState eStartState = EStartState::StartPatrol;
    platform::Ref<platform::SceneObject> rayPoint;

    bool _isAlive = false;
    bool _enemyForPlayer = false;
    platform::Vector3 _basePointForPatrol;

protected:
    void OnComponentCreation() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    platform::CancellationTokenSource _setUpCancellation;
};

}  // namespace Vornek::Quillmore::Components

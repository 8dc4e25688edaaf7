#pragma once
// CEnemy: an enemy creature: its tuning (editor-set), its kind and diet, the current form, its
// navigation agent, its patrol points and commands. Its state machine, colour parts and hooks come
// with the enemy systems.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "gameplay/enemies/IEnemies.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rx/ReactiveCommand.h"

namespace Vornek::Quillmore::Components {

class CEnemy : public Tessaly::Core::EntityComponent<CEnemy>, public Vornek::Corvale::IEnemies {
public:
    enum class EStartState : int32_t { StartPatrol = 0, StartIdle = 1, SuperIdle = 2 };

    // IEnemies.
    platform::Vector3 Position() const override { return transform().position(); }
    bool IsAlive() const override { return _isAlive; }
    void SetIsAlive(bool value) { _isAlive = value; }
    bool EnemyForPlayer() const override { return _enemyForPlayer; }
    void SetEnemyForPlayer(bool value) override { _enemyForPlayer = value; }

    const platform::Ref<CAllObjectTypes>& AllObjectTypes() const { return _allObjectTypes; }
    const platform::Ref<platform::NavMeshAgent>& NavMeshAgent() const { return _navMeshAgent; }
    platform::Vector3 BasePointForPatrol() const { return _basePointForPatrol; }

    float DistToPlayer = 0;
    platform::Ref<platform::Animator> Anim;
    platform::Ref<platform::SceneObject> CurDinoForm;
    platform::Ref<platform::BoxCollider> CurCol;
    bool endGround = false;
    platform::Vector3 TargetPointForPatrol;
    platform::rx::ReactiveCommand<> EatThisObject;
    platform::rx::ReactiveCommand<> FindPointForMove;
    bool runToBasePoint = false;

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
};

}  // namespace Vornek::Quillmore::Components

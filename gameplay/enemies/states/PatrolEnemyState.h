#pragma once
// PatrolEnemyState: the enemy wanders between random points around it. Enter clears runToBasePoint,
// stops the agent (velocity zero), starts the run animation and subscribes a per-frame step and a
// physics step. Exit stops the agent and ends both.
//
// Per frame: measure the distance to the player; put the enemy at y = 0; when the agent's stopping
// distance is at least the distance to TargetPointForPatrol, calculate a new path; when 1 < distance <
// AttentionDistance, run the threat test. Each physics step: an incomplete path is calculated anew,
// then the agent's speed = SpeedForPatrol and its destination = the target point at y = 0.
// A new path: up to 10 tries in a row, each asking the enemy for a new random point (FindPointForMove)
// and letting the agent calculate a path to it; the first complete path ends the tries.
#include <memory>

#include "gameplay/enemies/EnemyState.h"
#include "platform/core/Object.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/rx/Disposable.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore {

class PatrolEnemyState : public EnemyState, public std::enable_shared_from_this<PatrolEnemyState> {
public:
    static constexpr int _minOffsetBeforeBite = 1;
    static constexpr int MaxPathTries = 10;

    PatrolEnemyState(platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy,
                     platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);
    ~PatrolEnemyState() override;

    void Enter() override;
    void Exit() override;

    void CalculateNewPath();
    const platform::NavMeshPath& Path() const { return _navMeshPath; }

private:
    void Step();
    void PhysicsStep();

    platform::Ref<Vornek::Quillmore::Components::CEnemy> _enemy;
    platform::NavMeshPath _navMeshPath;
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
    platform::rx::CompositeDisposable _patrolDisposable;
    platform::Vector3 _lastDestination;
    bool _destinationSet = false;
};

}  // namespace Vornek::Quillmore

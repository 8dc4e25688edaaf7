/*
 * Moves an enemy from one reachable point to the next until the threat test takes over. The frame
 * step detects arrival and asks for a new path, while the physics step repairs an incomplete path
 * and passes the target to the agent. Both share the path and the enemy's TargetPointForPatrol,
 * and both subscriptions end together in one disposable.
 */
#include "gameplay/enemies/states/PatrolEnemyState.h"

#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/EnemySteps.h"
#include "gameplay/player/CPlayer.h"
#include "platform/rx/FrameStreams.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore {

PatrolEnemyState::PatrolEnemyState(Ref<CEnemy> enemy, Ref<CPlayer> player)
    : _enemy(std::move(enemy)), _player(std::move(player)) {
    _navMeshPath.corners.reserve(256);
}

PatrolEnemyState::~PatrolEnemyState() {
    _patrolDisposable.Clear();
}

void PatrolEnemyState::Enter() {
    if (!_enemy) return;
    // The flag lives on the enemy and is set by the flight. Left over from a flight that ended
    // during its return, it would make the next flight skip its retargeting and its dash.
    _enemy->runToBasePoint = false;
    if (_enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetVelocity(Vector3::zero());
    EnemySteps::RunAnimation(*_enemy);
    std::weak_ptr<PatrolEnemyState> self = weak_from_this();
    rx::EveryUpdate(*_enemy->sceneObject())
        .Subscribe([self](int64_t) {
            if (auto state = self.lock()) state->Step();
        })
        .AddTo(_patrolDisposable);
    rx::EveryPhysicsStep(*_enemy->sceneObject())
        .Subscribe([self](int64_t) {
            if (auto state = self.lock()) state->PhysicsStep();
        })
        .AddTo(_patrolDisposable);
}

void PatrolEnemyState::Exit() {
    if (_enemy && _enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetVelocity(Vector3::zero());
    _patrolDisposable.Clear();
}

void PatrolEnemyState::Step() {
    if (!_enemy) return;
    const float d = EnemySteps::MeasureDistance(*_enemy, _player);
    Transform& body = _enemy->transform();
    const Vector3 p = body.position();
    body.SetPosition(Vector3(p.x, 0, p.z));
    const NavMeshAgent* agent = _enemy->NavMeshAgent().get();
    // The enemy has just been put at y 0 while the target point keeps its own height, so a height
    // difference counts in this distance.
    if (agent && agent->stoppingDistance() >= Vector3::Distance(body.position(), _enemy->TargetPointForPatrol))
        CalculateNewPath();
    if (static_cast<float>(_minOffsetBeforeBite) < d && d < _enemy->AttentionDistance)
        EnemySteps::ThreatTest(*_enemy, _player);
}

void PatrolEnemyState::PhysicsStep() {
    if (!_enemy || !_enemy->NavMeshAgent()) return;
    // If all 10 tries fail, the status stays incomplete and the next physics step makes 10 more,
    // so the search never loops here without end.
    if (_navMeshPath.status != NavMeshPathStatus::PathComplete) CalculateNewPath();
    if (!_enemy) return;
    NavMeshAgent& agent = *_enemy->NavMeshAgent();
    agent.SetSpeed(_enemy->SpeedForPatrol);
    const Vector3 point = _enemy->TargetPointForPatrol;
    const Vector3 target(point.x, 0, point.z);
    // The same destination again changes nothing for an agent on its path: the path is not searched anew.
    if (!agent.isActiveAndEnabled() || (_destinationSet && agent.hasPath() && target == _lastDestination)) return;
    // The result is kept so that a refused destination is sent again at the next physics step,
    // even though the target has not changed.
    _destinationSet = agent.SetDestination(target);
    _lastDestination = target;
}

void PatrolEnemyState::CalculateNewPath() {
    for (int attempt = 0; attempt < MaxPathTries && _enemy; ++attempt) {
        _enemy->FindPointForMove.Execute();
        if (!_enemy || !_enemy->NavMeshAgent()) return;
        _enemy->NavMeshAgent()->CalculatePath(_enemy->TargetPointForPatrol, _navMeshPath);
        if (_navMeshPath.status == NavMeshPathStatus::PathComplete) return;
    }
}

}  // namespace Vornek::Quillmore

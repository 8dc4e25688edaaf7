/*
 * Steers a fleeing enemy by choosing a target each frame and sending the agent there. The target
 * is either a point away from the player or, once the ground ahead ends, the base point. The
 * enemy's runToBasePoint flag carries that choice from frame to frame and blocks both retargeting
 * and dashing while it is set. Enter starts the step, and Exit or the destructor ends it.
 */
#include "gameplay/enemies/states/RunAwayEnemyState.h"

#include <algorithm>

#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/EnemySteps.h"
#include "gameplay/enemies/states/PatrolEnemyState.h"
#include "gameplay/player/CPlayer.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/rx/FrameStreams.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore {

RunAwayEnemyState::RunAwayEnemyState(Ref<CEnemy> enemy, Ref<CPlayer> player)
    : _enemy(std::move(enemy)), _player(std::move(player)) {
    // Starting from its own position gives the agent a valid destination even if the first frames
    // only dash.
    if (_enemy) _target = _enemy->transform().position();
}

RunAwayEnemyState::~RunAwayEnemyState() {
    _runAwayDisposable.Clear();
}

void RunAwayEnemyState::Enter() {
    if (!_enemy) return;
    if (_enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetVelocity(Vector3::zero());
    std::weak_ptr<RunAwayEnemyState> self = weak_from_this();
    rx::EveryUpdate(*_enemy->sceneObject())
        .Subscribe([self](int64_t) {
            // The locked pointer keeps this state alive until Step returns, even if ChangeState
            // inside it drops the machine's own pointer.
            if (auto state = self.lock()) state->Step();
        })
        .AddTo(_runAwayDisposable);
    EnemySteps::RunAnimation(*_enemy);
}

void RunAwayEnemyState::Exit() {
    if (_enemy && _enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetVelocity(Vector3::zero());
    _runAwayDisposable.Clear();
}

void RunAwayEnemyState::Step() {
    if (!_enemy) return;
    CEnemy& enemy = *_enemy;
    const float d = EnemySteps::MeasureDistance(enemy, _player);
    Transform& body = enemy.transform();

    if (enemy.rayPoint) {
        const Transform& probe = enemy.rayPoint->transform();
        RaycastHit hit;
        enemy.endGround = Physics::Raycast(probe.position(), -probe.up(), hit, 100, 1u << GroundLayerIndex);
    } else {
        // Without a ray point the ground counts as present, so no return to the base point is
        // started.
        enemy.endGround = true;
    }
    // The player's offset is mirrored through the enemy: with the enemy at x 10 and the player at
    // x 4, the target is 10 - (4 - 10) = 16.
    if (_player && d >= DashDistance && !enemy.runToBasePoint)
        _target = body.position() - (_player->transform().position() - body.position());
    // The dash moves the body directly and leaves _target as it was, so the agent still receives
    // the last target chosen.
    if (d < DashDistance && !enemy.runToBasePoint) {
        const Vector3 forward = body.forward();
        body.SetPosition(body.position() + Vector3(forward.x, 0, forward.z) * Time::deltaTime() * enemy.SpeedForFollow);
    }
    if (!enemy.endGround) {
        enemy.runToBasePoint = true;
        _target = enemy.BasePointForPatrol();
    }
    const NavMeshAgent* agent = enemy.NavMeshAgent().get();
    const float reach = (agent ? agent->stoppingDistance() : 0.0f) + 0.1f;
    Vector3 offset = body.position() - enemy.BasePointForPatrol();
    offset.y = 0;
    // Squares are compared to spare a root: a stopping distance of 0.5 gives a reach of 0.6, so
    // the return ends at a squared offset of 0.36 or less.
    if (offset.sqrMagnitude() <= reach * reach) enemy.runToBasePoint = false;
    // The wider limit keeps the states from flipping back and forth: with an AttentionDistance of
    // 10 the flight ends beyond 15, while patrol runs its threat test only below 10.
    if (d > enemy.AttentionDistance * 1.5f && enemy.SM) {
        enemy.SM->ChangeState(std::make_shared<PatrolEnemyState>(_enemy, _player));
        if (!_enemy) return;
    }
    if (NavMeshAgent* mover = enemy.NavMeshAgent().get(); mover && mover->isActiveAndEnabled()) {
        mover->SetSpeed(std::max(enemy.SpeedForFollow, 0.0f));
        mover->SetDestination(Vector3(_target.x, 0, _target.z));
    }
}

}  // namespace Vornek::Quillmore

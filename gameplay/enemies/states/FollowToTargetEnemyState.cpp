/*
 * Chases the player frame by frame until the player gets too far away, dies or is caught. Enter
 * starts the per-frame step, the trigger listener for the catch and the watch on the player's
 * death; Exit stops the step and the watch but leaves the listener, which the enemy owns. Each of
 * the endings goes through the enemy's state machine, and a catch also puts the player into the
 * death state and starts the delayed loss of the round.
 */
#include "gameplay/enemies/states/FollowToTargetEnemyState.h"

#include <algorithm>

#include "app_template/app_core/M.h"
#include "app_template/level/HashNameAnimation.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MGame.h"
#include "architecture/TimeSpanExtension.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/EnemySteps.h"
#include "gameplay/enemies/states/IdleEnemyState.h"
#include "gameplay/enemies/states/PatrolEnemyState.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/DeathPlayerState.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/rx/FrameStreams.h"
#include "platform/rx/Observable.h"

using namespace platform;
using Vornek::Corvale::HashNameAnimation;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore {

FollowToTargetEnemyState::FollowToTargetEnemyState(Ref<CEnemy> enemy, Ref<CPlayer> player)
    : _enemy(std::move(enemy)), _player(std::move(player)) {}

FollowToTargetEnemyState::~FollowToTargetEnemyState() {
    _followToTargetDisposable.Clear();
}

void FollowToTargetEnemyState::Enter() {
    if (!_enemy) return;
    if (_enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetVelocity(Vector3::zero());
    _playerWasCached = false;
    if (M::Camera) M::Camera->TryCameraUp.Execute();
    if (M::Arrows) M::Arrows->EnemyRunToPlayer.Execute(_enemy);
    // Looked at again because the commands above run their listeners' code first.
    if (!_enemy) return;
    // A weak reference keeps the subscriptions from holding the state alive. It needs a state
    // owned by a shared_ptr, as make_shared gives; otherwise lock() fails and no step runs.
    std::weak_ptr<FollowToTargetEnemyState> self = weak_from_this();
    rx::EveryUpdate(*_enemy->sceneObject())
        .Subscribe([self](int64_t) {
            if (auto state = self.lock()) state->Step();
        })
        .AddTo(_followToTargetDisposable);

    // The catch handler: one per enemy, armed until its death, its disabling or the next chase.
    _enemy->catchHandler.Dispose();
    if (Ref<Collider> collider = _enemy->CurCol) {
        const int playerLayer = LayerMask::NameToLayer("Player");
        // The listener captures the enemy and player but not this state, since it may fire after
        // the chase has been left.
        CEnemy* owner = _enemy.get();
        Ref<CPlayer> player = _player;
        const int id = collider->AddTriggerListener(
            TriggerPhase::Enter, [owner, player, playerLayer, caught = false](Collider& other) mutable {
                if (caught || other.sceneObject()->layer() != playerLayer) return;
                Ref<CEnemy> enemy(owner);
                // A failed diet test leaves caught false, so a later contact is tested again.
                if (!enemy || !player || !EnemySteps::EnemyCanEatPlayer(*enemy, *player)) return;
                caught = true;
                Catch(*enemy, player);
            });
        _enemy->catchHandler = rx::Subscription::Create([collider, id] {
            if (collider) collider->RemoveTriggerListener(id);
        });
    }

    EnemySteps::RunAnimation(*_enemy);
    if (_player)
        _player->IsAlive.Where([](bool alive) { return !alive; })
            .Subscribe([self](bool) {
                auto state = self.lock();
                if (!state || !state->_enemy || !state->_enemy->SM) return;
                // A local reference, because ChangeState runs Exit, which clears this very
                // subscription.
                Ref<CEnemy> enemy = state->_enemy;
                enemy->SM->ChangeState(std::make_shared<PatrolEnemyState>(enemy, state->_player));
                // Blocked only after the change; a block set earlier would keep the patrol from
                // being entered.
                if (enemy->SM) enemy->SM->BlockStateMachine();
            })
            .AddTo(_followToTargetDisposable);
}

void FollowToTargetEnemyState::Exit() {
    if (M::Arrows && _enemy) M::Arrows->EnemyStopRunToPlayer.Execute(_enemy);
    if (M::Camera) M::Camera->TryCameraDown.Execute();
    // A ChangeState on a blocked machine also gets here: the chase then stays current but no
    // longer steps.
    _followToTargetDisposable.Clear();
    if (_enemy && _enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetVelocity(Vector3::zero());
}

void FollowToTargetEnemyState::Step() {
    if (!_enemy) return;
    const float d = EnemySteps::MeasureDistance(*_enemy, _player);
    // Both bounds are strict. With an AttentionDistance of 10, a distance of 9.9 steers, 10
    // neither steers nor ends the chase, and 10.1 ends it below.
    if (_minEnemyDistToPlayer < d && d < _enemy->AttentionDistance) {
        const Vector3 target = _player->transform().position();
        if (NavMeshAgent* agent = _enemy->NavMeshAgent().get(); agent && agent->isActiveAndEnabled()) {
            agent->SetDestination(Vector3(target.x, 0, target.z));
            agent->SetSpeed(std::max(_enemy->SpeedForFollow, 0.0f));
        }
        Transform& body = _enemy->transform();
        const Vector3 p = body.position();
        body.SetPosition(Vector3(p.x, 0, p.z));
        const Vector3 look = target - body.position();
        // Skips the turn when the points are within 0.0001 units, as the squared limit is 1e-8 and
        // so short a vector gives no usable direction.
        if (look.sqrMagnitude() > 1e-8f) {
            // A speed of 5 and a frame of 0.02 s turn the body a tenth of the way; a 0.25 s frame
            // would give 1.25 and is held at 1.
            const float blend = std::clamp(_enemy->SpeedForFollow * Time::deltaTime(), 0.0f, 1.0f);
            body.SetLocalRotation(Quaternion::Lerp(body.localRotation(), Quaternion::LookRotation(look), blend));
        }
    }
    if (d > _enemy->AttentionDistance && _enemy->SM)
        _enemy->SM->ChangeState(std::make_shared<PatrolEnemyState>(_enemy, _player));
}

void FollowToTargetEnemyState::Catch(CEnemy& enemy, const Ref<CPlayer>& player) {
    Ref<CEnemy> self(&enemy);
    if (enemy.CurCol) enemy.CurCol->SetEnabled(false);
    if (enemy.SM) {
        // If the chase is still current, its Exit drops the watch on the player's death, so a
        // death that follows does not send this enemy on patrol.
        enemy.SM->ChangeState(std::make_shared<IdleEnemyState>(self));
        enemy.SM->BlockStateMachine();
    }
    if (enemy.Anim) enemy.Anim->CrossFadeInFixedTime(HashNameAnimation::Bite1(), 0.1f);
    // An enemy that touches a dead player still stops and bites, but starts no further loss.
    if (!player || !player->IsAlive.Value()) return;
    if (M::Camera) M::Camera->CameraDownForce.Execute();
    if (player->StateMachine) {
        player->StateMachine->ChangeState(std::make_shared<Vornek::PlayerStateMachine::DeathPlayerState>(player));
        player->StateMachine->BlockStateMachine();
    }
    player->CanMove.SetValue(false);
    LoseRoundLater(*player).Forget();
}

Task<> FollowToTargetEnemyState::LoseRoundLater(CPlayer& player) {
    (void)player;
    // The wait uses nothing of the enemy or its state, so leaving the chase does not call off the
    // loss.
    co_await TimeSpanExtension::GetAwaiter(TimeSpan::FromSeconds(3));
    if (M::Game) M::Game->GameEndConditionReached.Execute(false);
}

}  // namespace Vornek::Quillmore

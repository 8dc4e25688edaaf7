/*
 * Holds an enemy on its base point while watching the player's distance. Enter subscribes Step to
 * the frame stream, and Exit or the destructor ends that subscription through the shared
 * disposable.
 */
#include "gameplay/enemies/states/IdlePatrolEnemyState.h"

#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/EnemySteps.h"
#include "gameplay/player/CPlayer.h"
#include "platform/rx/FrameStreams.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore {

IdlePatrolEnemyState::IdlePatrolEnemyState(Ref<CEnemy> enemy, Ref<CPlayer> player)
    : _enemy(std::move(enemy)), _player(std::move(player)) {}

IdlePatrolEnemyState::~IdlePatrolEnemyState() {
    _patrolDisposable.Clear();
}

void IdlePatrolEnemyState::Enter() {
    if (!_enemy) return;
    EnemySteps::IdleAnimation(*_enemy).Forget();
    // The stream holds the state weakly, so a subscription does not keep a dropped state alive.
    // This needs a state owned by a shared_ptr, otherwise the lock fails and Step does not run.
    std::weak_ptr<IdlePatrolEnemyState> self = weak_from_this();
    rx::EveryUpdate(*_enemy->sceneObject())
        .Subscribe([self](int64_t) {
            if (auto state = self.lock()) state->Step();
        })
        .AddTo(_patrolDisposable);
}

void IdlePatrolEnemyState::Exit() {
    _patrolDisposable.Clear();
}

void IdlePatrolEnemyState::Step() {
    if (!_enemy) return;
    const float d = EnemySteps::MeasureDistance(*_enemy, _player);
    _enemy->transform().SetPosition(_enemy->BasePointForPatrol());
    // Both bounds are strict: at exactly 1 or exactly AttentionDistance no test runs.
    if (static_cast<float>(minOffsetBeforeBite) < d && d < _enemy->AttentionDistance)
        EnemySteps::ThreatTest(*_enemy, _player);
}

}  // namespace Vornek::Quillmore

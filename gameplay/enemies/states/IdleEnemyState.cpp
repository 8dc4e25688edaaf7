/*
 * Brings an enemy to rest in two stages: the agent's speed drops to zero at once, and a delayed
 * task then replaces its old destination with the spot where it stands.
 */
#include "gameplay/enemies/states/IdleEnemyState.h"

#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/states/EnemySteps.h"
#include "platform/async/Awaitables.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;

namespace Vornek::Quillmore {

IdleEnemyState::IdleEnemyState(Ref<CEnemy> enemy) : _enemy(std::move(enemy)) {}

void IdleEnemyState::Enter() {
    if (!_enemy) return;
    if (_enemy->NavMeshAgent()) _enemy->NavMeshAgent()->SetSpeed(0);
    EnemySteps::IdleAnimation(*_enemy).Forget();
    StopWhereItStands(*_enemy).Forget();
}

Task<> IdleEnemyState::StopWhereItStands(CEnemy& enemy) {
    co_await DelayRealtime(0.1);
    // The agent is looked up only after the wait, as it may have been disabled meanwhile.
    if (enemy.NavMeshAgent() && enemy.NavMeshAgent()->isActiveAndEnabled())
        enemy.NavMeshAgent()->SetDestination(enemy.transform().position());
}

}  // namespace Vornek::Quillmore

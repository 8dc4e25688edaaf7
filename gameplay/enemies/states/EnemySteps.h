#pragma once
// Steps the enemy's states share: the distance to the player (stored in CEnemy::DistToPlayer), the run
// and idle animations, the diet test and the threat test of the guarding and patrolling states.
#include "platform/async/Task.h"
#include "platform/core/Object.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
class CAllObjectTypes;
}  // namespace Vornek::Quillmore::Components

namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

class StateMachineForEnemy;

namespace Vornek::Quillmore::EnemySteps {

using Vornek::Quillmore::Components::CEnemy;
using Vornek::Tuv_Tamplate::Components::CPlayer;

// The full 3D distance between the enemy and the player, stored in DistToPlayer. A player that is gone
// is infinitely far.
float MeasureDistance(CEnemy& enemy, const platform::Ref<CPlayer>& player);
// A can eat B: B's kind is in A's diet (false when either kind component is missing).
bool CanEat(const Vornek::Quillmore::Components::CAllObjectTypes* eater,
            const Vornek::Quillmore::Components::CAllObjectTypes* target);
bool EnemyCanEatPlayer(const CEnemy& enemy, const CPlayer& player);
bool PlayerCanEatEnemy(const CPlayer& player, const CEnemy& enemy);
// "RunSpeed" = 1, then a 0.1 s fixed-time cross-fade to "Run1" (nothing without an animator).
void RunAnimation(CEnemy& enemy);
// Waits until the enemy has an animator, then a 0.1 s cross-fade to "Idle1"; ends with the enemy.
platform::Task<> IdleAnimation(CEnemy& enemy);
// The threat test: when the enemy can eat the player and gameplay is active, a new chase; then, when
// the player can eat the enemy, a new flight.
void ThreatTest(CEnemy& enemy, const platform::Ref<CPlayer>& player);

}  // namespace Vornek::Quillmore::EnemySteps

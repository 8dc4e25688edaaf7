#pragma once
// FollowToTargetEnemyState: the enemy chases the player and catches it.
//
// Enter: stop the agent, raise MCamera::TryCameraUp and MArrows::EnemyRunToPlayer with the enemy,
// subscribe the chase step per frame, arm the catch handler on the enemy's current collider (contacts
// with colliders on the layer "Player"), start the run animation, and watch the player's IsAlive: when
// it is false, a new patrol state and the machine blocked.
// Chase step: measure the distance d; when 4 < d < AttentionDistance the agent runs to the player (y 0)
// at SpeedForFollow and the enemy turns towards the player by the blend factor SpeedForFollow x frame
// time; within 4 units the agent keeps its last destination; beyond AttentionDistance, a new patrol.
// Catch (the enemy can eat the player, not caught before): the enemy's collider off, a new idle state
// and the machine blocked, a 0.1 s cross-fade to "Bite1"; a live player: MCamera::CameraDownForce, the
// player's death state and its machine blocked, CanMove false, and 3 s later
// MGame::GameEndConditionReached(false).
// Exit: MArrows::EnemyStopRunToPlayer with the enemy, MCamera::TryCameraDown, the step and the watch
// ended, the agent stopped.
//
// Decisions:
// - The catch handler stays armed after the chase (an enemy that chased once still bites on contact),
//   but each enemy has one: every chase replaces the one before instead of adding another.
// - The 3 s before the loss belong to the caught player: when it is gone (the level cleared, a new
//   round begun) the old catch ends no round.
// - The turn's blend factor is capped at 1 (a long frame turns the enemy to face the player, no further).
#include <memory>

#include "gameplay/enemies/EnemyState.h"
#include "platform/async/Task.h"
#include "platform/core/Object.h"
#include "platform/rx/Disposable.h"

namespace platform {
class Collider;
}
namespace Vornek::Quillmore::Components {
class CEnemy;
}
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore {

class FollowToTargetEnemyState : public EnemyState, public std::enable_shared_from_this<FollowToTargetEnemyState> {
public:
    FollowToTargetEnemyState(platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy,
                             platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);
    ~FollowToTargetEnemyState() override;

    void Enter() override;
    void Exit() override;

    // The catch of `player` by `enemy` (the armed handler calls it on a contact with the player).
    static void Catch(Vornek::Quillmore::Components::CEnemy& enemy,
                      const platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer>& player);

private:
    void Step();
    static platform::Task<> LoseRoundLater(Vornek::Tuv_Tamplate::Components::CPlayer& player);

    platform::Ref<Vornek::Quillmore::Components::CEnemy> _enemy;
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
    bool _playerWasCached = false;
    float _minEnemyDistToPlayer = 4;
    platform::rx::CompositeDisposable _followToTargetDisposable;
};

}  // namespace Vornek::Quillmore

#pragma once
// ESEnemy: sets up every enemy of the level, an entity system over the entities with a CEnemy (created
// automatically). Set-up of a registering enemy (detached): y = 0, the agent's stopping distance 2 and
// angular speed 360; after a wait of 10 ticks the form step (EnemyInitialize) starts and the enemy gets
// its machine (unblocked) in a new idle state; once the player exists (MTools::PlayerWasBorn), the
// level's player is taken, the start state chosen (ChangeStartState), the death wired (OnDeathLogic),
// the round's events subscribed (PlayerIsEvaluate: 0.25 s later, if alive, a blocked patrol;
// PlayerFinishEvolution: unblocked patrol unless time is over; TimeIsOver: a blocked patrol),
// EnemyForPlayer set when it can eat the player, and FindPointForMove answered with RandomPoint around
// it. These subscriptions belong to the enemy component's group (its death clears it).
//
// EnemyInitialize: the form of its kind (MTools::SetNewSkinsForEnemy) replaces the placeholder, the
// diet of its kind, the form's animator and the box collider on the animator's object (CurCol, also the
// collider of its CFood), the agent sized by the animator object's scale (radius 2 x, height 1 x), and,
// once the player exists, CurCol -> enemy in MGame::EnemyData and the ray point placed ahead and above
// in proportion to the form.
//
// RandomPoint(center, range, result, defaultPoint): a random point in the ball of `range` around the
// centre, mapped onto the navigation mesh within 1 unit; defaultPoint when there is none.
//
// Decisions:
// - The set-up's waits belong to the enemy (they end when it goes or leaves the system); a new
//   registration of the same enemy (disabled and enabled again) sets up its machine, start state and
//   subscriptions again but keeps the form it has (the placeholder is gone).
// - A form without an animator ends the form step with "[ESEnemy] The form of {0} has no animator"
//   (error); the enemy then has no collider and cannot catch or be eaten.
// - A form or diet missing from the configuration ends the form step with the reason (error).
// - The random point is drawn on the enemy's ground plane (the ball's height is dropped), so that it
//   lies within the 1 unit of the mesh that the sampling searches, instead of mostly above or below it.
// - An enemy leaving the system leaves MGame::EnemyData too.
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/async/Task.h"
#include "platform/math/Math.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore::Systems {

class ESEnemy : public Tessaly::Core::OnEntitySystem {
public:
    ESEnemy();
    ~ESEnemy() override;

    static platform::Vector3 RandomPoint(platform::Vector3 center, float range, platform::Vector3& result,
                                         platform::Vector3 defaultPoint);

    const platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer>& Player() const { return _player; }

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    static platform::Task<> SetUp(Vornek::Quillmore::Components::CEnemy& enemy, ESEnemy* system);
    static platform::Task<> EnemyInitialize(Vornek::Quillmore::Components::CEnemy& enemy);
    void ChangeStartState(Vornek::Quillmore::Components::CEnemy& enemy);
    static void OnDeathLogic(Vornek::Quillmore::Components::CEnemy& enemy);
    void SubscribeRoundEvents(Vornek::Quillmore::Components::CEnemy& enemy);
    static platform::Task<> PatrolBlockedAfterEvaluate(Vornek::Quillmore::Components::CEnemy& enemy,
                                                       platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);

    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
};

}  // namespace Vornek::Quillmore::Systems

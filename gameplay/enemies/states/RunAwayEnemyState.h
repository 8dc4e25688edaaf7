#pragma once
// RunAwayEnemyState: the enemy flees from a player that can eat it. Enter stops the agent, subscribes
// the flee step per frame and starts the run animation; Exit stops the agent and ends the step.
//
// Flee step: measure the distance d; cast a ray from the ray point along its own down direction (100
// units, layer index 10 only): endGround; when d >= 5 (and not returning) the target is the point as
// far beyond the enemy as the player is before it; when d < 5 (and not returning) a dash straight
// ahead at SpeedForFollow; no ground ahead: return to the base point; back on the base point: flee
// again; d > 1.5 x AttentionDistance: a new patrol; then the agent runs to the target (y 0) at
// SpeedForFollow.
//
// Decision: the agent stops `stoppingDistance` short of its destination, so it never stands exactly on
// the base point; the return counts as done within the agent's stopping distance (plus 0.1) of the
// base point on the ground plane, else the flight would never flee again.
#include <memory>

#include "gameplay/enemies/EnemyState.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/rx/Disposable.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore {

class RunAwayEnemyState : public EnemyState, public std::enable_shared_from_this<RunAwayEnemyState> {
public:
    // Index of the layer the flight looks for ground on.
    static constexpr int GroundLayerIndex = 10;
    static constexpr float DashDistance = 5;

    RunAwayEnemyState(platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy,
                      platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);
    ~RunAwayEnemyState() override;

    void Enter() override;
    void Exit() override;

    platform::Vector3 Target() const { return _target; }

private:
    void Step();

    platform::Ref<Vornek::Quillmore::Components::CEnemy> _enemy;
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
    platform::rx::CompositeDisposable _runAwayDisposable;
    platform::Vector3 _target;
};

}  // namespace Vornek::Quillmore

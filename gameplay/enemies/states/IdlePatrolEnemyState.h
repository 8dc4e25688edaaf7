#pragma once
// IdlePatrolEnemyState: the enemy guards its base point. Enter starts the idle animation and a
// per-frame step: measure the distance to the player, put the enemy back on its base point (it cannot
// be pushed away) and, when minOffsetBeforeBite (1) < distance < AttentionDistance, run the threat
// test. Exit ends the step.
//
// Decision: the engine has no static flag for scene objects; the step's pinning to the base point is
// what keeps the guard in place.
#include <memory>

#include "gameplay/enemies/EnemyState.h"
#include "platform/core/Object.h"
#include "platform/rx/Disposable.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore {

class IdlePatrolEnemyState : public EnemyState, public std::enable_shared_from_this<IdlePatrolEnemyState> {
public:
    IdlePatrolEnemyState(platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy,
                         platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);
    ~IdlePatrolEnemyState() override;

    void Enter() override;
    void Exit() override;

    int minOffsetBeforeBite = 1;

private:
    void Step();

    platform::Ref<Vornek::Quillmore::Components::CEnemy> _enemy;
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
    platform::rx::CompositeDisposable _patrolDisposable;
};

}  // namespace Vornek::Quillmore

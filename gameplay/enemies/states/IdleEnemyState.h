#pragma once
// IdleEnemyState: the enemy stands. Enter sets the agent's speed to 0, starts the idle animation and,
// 0.1 s of real time later, sets the agent's destination to the enemy's own position (when the enemy
// and its agent still exist). Exit does nothing. It never switches by itself.
#include "gameplay/enemies/EnemyState.h"
#include "platform/async/Task.h"
#include "platform/core/Object.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}

namespace Vornek::Quillmore {

class IdleEnemyState : public EnemyState {
public:
    explicit IdleEnemyState(platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy);

    void Enter() override;

private:
    static platform::Task<> StopWhereItStands(Vornek::Quillmore::Components::CEnemy& enemy);

    platform::Ref<Vornek::Quillmore::Components::CEnemy> _enemy;
};

}  // namespace Vornek::Quillmore

#pragma once
// DieEnemyState: the enemy was eaten. Enter greys every colour part (all material slots of its renderer
// become CoreConfig::GrayMat, as many as it had), clears IsAlive, spawns CoreConfig::DinoFx from the main
// pool at the enemy under the level root (scale FXConfig::enemyDino_DamageFX_Scale of its kind), ends
// every subscription of the enemy (its group and its catch handler), and shrinks the enemy to nothing
// while it moves to the player, both in 0.25 s. Exit does nothing.
//
// Decisions: colour parts whose renderer is gone are skipped; a kind outside the effect's scale table
// leaves the effect at its own scale (the reason logged as an error); the effect goes back to the pool
// after 2 s of real time, or when the level is cleared, instead of staying spawned.
#include "gameplay/enemies/EnemyState.h"
#include "platform/async/Task.h"
#include "platform/core/Object.h"

namespace platform {
class SceneObject;
}
namespace Vornek::Quillmore::Components {
class CEnemy;
}

namespace Vornek::Quillmore {

class DieEnemyState : public EnemyState {
public:
    static constexpr float FxLifeTime = 2.0f;

    explicit DieEnemyState(platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy);

    void Enter() override;

private:
    static platform::Task<> ReturnFx(platform::SceneObject& fx);

    platform::Ref<Vornek::Quillmore::Components::CEnemy> _enemy;
};

}  // namespace Vornek::Quillmore

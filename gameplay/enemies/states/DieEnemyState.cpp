/*
 * Plays an enemy's death in one pass of Enter: the body turns grey, the effect is spawned, the
 * enemy's subscriptions end and two tweens carry the body away. The effect's return to the pool
 * runs on as a separate task, so Enter does not wait for it.
 */
#include "gameplay/enemies/states/DieEnemyState.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MConfig.h"
#include "architecture/MPool.h"
#include "gameplay/color_schemes/CColorPart.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;

namespace Vornek::Quillmore {

DieEnemyState::DieEnemyState(Ref<CEnemy> enemy) : _enemy(std::move(enemy)) {}

void DieEnemyState::Enter() {
    if (!_enemy) return;
    CEnemy& enemy = *_enemy;
    const Ref<Material> gray = M::Config ? M::Config->Core()->GrayMat() : Ref<Material>();
    for (const auto& part : enemy.ColorParts) {
        if (!part || !part->renderer) continue;
        // One entry per material slot: a renderer with 3 materials gets the grey one 3 times.
        std::vector<Ref<Material>> slots(static_cast<size_t>(part->renderer->materialCount()), gray);
        part->renderer->SetSharedMaterials(std::move(slots));
    }
    enemy.SetIsAlive(false);

    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    if (M::Config && M::Pool && M::Config->Core()->DinoFx) {
        Transform* fx = M::Pool->Spawn(M::Config->Core()->DinoFx, enemy.transform().position(), Quaternion::identity(),
                                       level ? &level->transform() : nullptr);
        if (fx) {
            try {
                // An enemy without a kind component uses entry 0.
                const int kind = enemy.AllObjectTypes() ? static_cast<int>(enemy.AllObjectTypes()->ItemType) : 0;
                const float s = config_tables::Entry(M::Config->FXConfig()->enemyDino_DamageFX_Scale, kind,
                                                     "FXConfig.enemyDino_DamageFX_Scale");
                fx->SetLocalScale(Vector3(s, s, s));
            } catch (const std::out_of_range& error) {
                // Catching the failed lookup here lets the rest of the death go on.
                VxLog::LogError(std::string("[DieEnemyState] The death effect keeps its scale: ") + error.what(),
                                DebugColor::Gray);
            }
            ReturnFx(*fx->sceneObject()).Forget();
        }
    }

    enemy.LifetimeDisposables.Clear();
    enemy.catchHandler.Dispose();

    Transform& body = enemy.transform();
    Tweens::Scale(body, Vector3::zero(), 0.25f);
    // The target is read once, so the body does not follow a player who moves on; without a level
    // or player it shrinks where it stands.
    const Vector3 target = level && level->Player() ? level->Player()->transform().position() : body.position();
    Tweens::Move(body, target, 0.25f);
}

Task<> DieEnemyState::ReturnFx(SceneObject& fx) {
    co_await DelayRealtime(FxLifeTime);
    // An effect that is already inactive is not despawned again.
    if (fx.activeSelf() && M::Pool) M::Pool->Despawn(&fx);
}

}  // namespace Vornek::Quillmore

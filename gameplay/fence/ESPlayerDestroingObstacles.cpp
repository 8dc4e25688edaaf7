/*
 * Lets the player's creature smash obstacles by contact. Each registered player entity subscribes
 * to the game's collider activation, which attaches a trigger listener to the collider current at
 * that moment. The listener filters contacts by layer and passes them to Touch, which checks the
 * form, swaps the obstacle for its effect and ruin, and destroys it. Listeners are removed through
 * the game's playerColliderDisposable, so that must be cleared before a new activation if the old
 * listener is to go.
 */
#include "gameplay/fence/ESPlayerDestroingObstacles.h"

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/assets/Instantiate.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CDestructible;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore::Systems {

ESPlayerDestroingObstacles::ESPlayerDestroingObstacles() = default;

ESPlayerDestroingObstacles::~ESPlayerDestroingObstacles() = default;

Task<> ESPlayerDestroingObstacles::OnSystemEnable() {
    co_await OnEntitySystem::OnSystemEnable();
    _pool = co_await Managers::ResolveAsync<MPool>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _config = co_await Managers::ResolveAsync<MConfig>();
}

void ESPlayerDestroingObstacles::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CPlayer* player = entity.EComponent<CPlayer>();
    // Entities registered before _game is resolved get no subscription here.
    if (!player || !_game) return;
    _game->ActivatePlayerCollider.Subscribe([this, player] { ActivatePlayerCollider(*player); })
        .AddTo(player->LifetimeDisposables);
}

void ESPlayerDestroingObstacles::ActivatePlayerCollider(CPlayer& player) {
    if (!player.CurCollider || !_game) return;
    // The removal below needs the collider that received the listener, and the player's
    // CurCollider may be another one by then, so this reference is captured together with the id.
    Ref<Collider> source = player.CurCollider;
    const int layer = LayerMask::NameToLayer("Destructable");
    const int id = source->AddTriggerListener(TriggerPhase::Enter, [this, layer](Collider& other) {
        if (other.sceneObject()->layer() == layer) Touch(other);
    });
    rx::Subscription::Create([source, id] {
        // The collider may already be destroyed when the disposable is cleared; then there is
        // nothing to remove.
        if (source) source->RemoveTriggerListener(id);
    }).AddTo(_game->playerColliderDisposable);
}

void ESPlayerDestroingObstacles::Touch(Collider& touched) {
    CDestructible* obstacle = touched.GetComponent<CDestructible>();
    if (!obstacle) {
        VxLog::LogError("[ESPlayerDestroingObstacles] " + touched.sceneObject()->name() +
                            " is on the layer Destructable but has no CDestructible",
                        DebugColor::Gray);
        return;
    }
    // An equal form is enough: an obstacle of level 4 withstands form 3 and breaks at form 4.
    if (!_game || _game->PlayerDinoLvlInGame.Value() < obstacle->DinoLvlToDestroy()) return;
    // The collider goes off first, so the obstacle stops blocking the creature as soon as the
    // break is decided.
    touched.SetEnabled(false);
    Transform& body = obstacle->transform();
    const Vector3 scale = body.localScale();
    if (_pool && obstacle->DestFxTemplate()) {
        // Without a marker for the effect, the obstacle's own position is used.
        const Vector3 at = obstacle->PosForDestFx() ? obstacle->PosForDestFx()->position() : body.position();
        Transform* fx = _pool->Spawn(obstacle->DestFxTemplate(), at, Quaternion::identity(),
                                     _pool->SpawnPool() ? &_pool->SpawnPool()->transform() : nullptr);
        if (fx) {
            // An obstacle scaled 2 on each axis gives an effect scaled 3. Without a ruin model the
            // effect keeps the scale it was spawned with.
            if (obstacle->HasRuinModel()) fx->SetLocalScale(scale * 1.5f);
            ReturnFx(*fx->sceneObject()).Forget();
        }
    }
    if (obstacle->HasRuinModel() && obstacle->RuinTemplate()) {
        // Under the level root the ruin belongs to the level's hierarchy and goes when that root
        // is destroyed.
        Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
        Ref<SceneObject> ruin = Instantiate(*obstacle->RuinTemplate(), body.position(), Quaternion::identity(),
                                            level ? &level->transform() : nullptr);
        if (ruin) ruin->transform().SetLocalScale(scale);
    }
    // Destruction comes last because the position and the templates are read from the obstacle up
    // to this point.
    Object::Destroy(obstacle->sceneObject().get());
}

Task<> ESPlayerDestroingObstacles::ReturnFx(SceneObject& fx) {
    // Real time keeps a slowed or paused game clock from holding the effect back.
    co_await DelayRealtime(1.0);
    if (fx.activeSelf() && M::Pool) M::Pool->Despawn(&fx);
}

}  // namespace Vornek::Quillmore::Systems

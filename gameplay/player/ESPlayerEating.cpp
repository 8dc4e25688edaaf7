/*
 * Carries a bite from physics contact to its rewards. ActivatePlayerCollider turns the collider's
 * stay contacts into a stream that feeds Eat; Eat checks the bite, starts the pick-up effect,
 * switches the collider off, pays the rewards and hands the removal to EatFoodExecute. Stay
 * contacts repeat while the colliders overlap, so the switched-off collider is what keeps one food
 * to one bite. _shown pairs a running effect with the timer that returns it, so that both can be
 * ended early.
 */
#include "gameplay/player/ESPlayerEating.h"

#include <algorithm>

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rx/Observable.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CFood;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Tuv_Tamplate::Systems {

namespace {

// The trigger-stay contacts of a collider, as a stream of the other colliders.
rx::Observable<Collider*> TriggerStay(Collider& collider) {
    // Both callbacks test the Ref, since unsubscribing can come after the collider is gone; 0 is
    // the listener id when there was nothing to listen to.
    Ref<Collider> source(&collider);
    return rx::Observable<Collider*>::FromEvent(
        [source](std::function<void(Collider* const&)> handler) {
            return source
                       ? source->AddTriggerListener(TriggerPhase::Stay, [handler](Collider& other) { handler(&other); })
                       : 0;
        },
        [source](int id) {
            if (source) source->RemoveTriggerListener(id);
        });
}

}  // namespace

Task<> ESPlayerEating::OnSystemEnable() {
    co_await OnEntitySystem::OnSystemEnable();
    Ref<Vornek::Quillmore::AppManagers::MWorld> world =
        co_await Managers::ResolveAsync<Vornek::Quillmore::AppManagers::MWorld>();
    if (world)
        world->LevelLoaded.Where([](bool loaded) { return !loaded; })
            .Subscribe([this](bool) { ReturnAllEffects(); })
            .AddTo(LifetimeDisposables);
}

void ESPlayerEating::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    Ref<CPlayer> player(entity.EComponent<CPlayer>());
    if (!player || !M::Game) return;
    M::Game->ActivatePlayerCollider.Subscribe([this, player] { ActivatePlayerCollider(*player); })
        .AddTo(player->LifetimeDisposables);
}

void ESPlayerEating::OnEntityUnregistered(Tessaly::Core::Entity&) {
    // Killed without completion, so the delayed return does not run; ReturnAllEffects hands the
    // effect back itself.
    _tween.Kill(false);
    ReturnAllEffects();
}

void ESPlayerEating::ActivatePlayerCollider(CPlayer& player) {
    if (!player.CurCollider || !M::Game) return;
    const int food = LayerMask::NameToLayer("Food");
    Ref<CPlayer> owner(&player);
    TriggerStay(*player.CurCollider)
        .Where([food](Collider* other) { return other && other->sceneObject()->layer() == food; })
        .Subscribe([this, owner](Collider* other) {
            if (owner) Eat(*owner, *other);
        })
        .AddTo(M::Game->playerColliderDisposable);
}

void ESPlayerEating::Eat(CPlayer& player, Collider& collider) {
    if (!M::Tools || !M::Tools->CanIEatThisTarget(collider)) return;
    if (M::Game->BarInResetProcess.Value()) return;
    if (!player.IsAlive.Value() || !collider.enabled()) return;
    ShowPickUp(player);
    // Off before the rewards go out, so whatever they set off, and the next contact, meets the
    // enabled() test above.
    collider.SetEnabled(false);
    auto entry = M::Game->FoodData().find(Ref<Collider>(&collider));
    if (entry == M::Game->FoodData().end() || !entry->second) return;
    const Ref<CFood> food = entry->second;
    M::Game->AddValueToGrowingBarLine.Execute(food->profitForBar);
    M::Game->CollectedDnaOnLvl.SetValue(M::Game->CollectedDnaOnLvl.Value() + food->dna);
    EatFoodExecute(collider).Forget();
    if (M::Tools->shakeSessionEnd) {
        if (M::Vibrations) M::Vibrations->PlayVibration("UIButtonClick");
        M::Game->EatAction.Execute();
    }
}

void ESPlayerEating::ShowPickUp(CPlayer& player) {
    try {
        const int form = player.AllObjectTypes() ? static_cast<int>(player.AllObjectTypes()->ItemType) : 0;
        // Entry throws std::out_of_range for a form the table lacks; the catch below gives up the
        // effect alone, and Eat goes on to the rewards.
        const Ref<Prefab>& effect = config_tables::Entry(M::Config->Core()->FxesDnk(), form, "CoreConfig._fxesDNK");
        const FXConfig& fx = *M::Config->FXConfig();
        const float height = config_tables::Entry(fx.playerDino_FxDNK_Height, form, "FXConfig.playerDino_FxDNK_Height");
        const float scale = config_tables::Entry(fx.playerDino_FxDNK_Scale, form, "FXConfig.playerDino_FxDNK_Scale");
        Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
        if (!effect || !M::Pool) return;
        Transform* spawned = M::Pool->Spawn(effect, player.transform().position() + Vector3(0, height, 0),
                                            Quaternion::identity(), level ? &level->transform() : nullptr);
        if (!spawned) return;
        spawned->SetLocalScale(Vector3(scale, scale, scale));
        Ref<SceneObject> shown = spawned->sceneObject();
        _tween = Tweens::DelayedCall(
            FXDnaLifeTime, [this, shown] { ReturnEffect(shown); }, true);
        // Drops entries whose effect is gone or whose timer has ended, before adding the new one.
        // Without this the list would grow with the bites, and an old entry could name a pooled
        // object that is now showing a newer effect.
        std::erase_if(_shown, [](const Shown& s) { return !s.effect || !s.despawn.IsActive(); });
        _shown.push_back({shown, _tween});
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[ESPlayerEating] No pick-up effect: ") + error.what(), DebugColor::Gray);
    }
}

void ESPlayerEating::ReturnEffect(const Ref<SceneObject>& effect) {
    if (effect && effect->activeSelf() && M::Pool) M::Pool->Despawn(effect.get());
}

void ESPlayerEating::ReturnAllEffects() {
    for (Shown& shown : _shown) {
        // The timer goes first: left running, it could later despawn an object that the pool has
        // handed out again.
        shown.despawn.Kill(false);
        ReturnEffect(shown.effect);
    }
    _shown.clear();
}

size_t ESPlayerEating::ShownEffects() const {
    // Finished entries stay in _shown until the next pick-up prunes them, so its size alone could
    // count too many.
    return static_cast<size_t>(std::count_if(_shown.begin(), _shown.end(), [](const Shown& s) {
        return s.effect && s.effect->activeSelf() && s.despawn.IsActive();
    }));
}

Task<> ESPlayerEating::EatFoodExecute(Collider& collider) {
    auto& enemies = M::Game->EnemyData();
    // The enemy test must come first. Eat calls this for colliders it has found in FoodData, so an
    // eaten enemy is listed in both maps and would otherwise be hidden and destroyed as plain
    // food.
    if (auto enemy = enemies.find(Ref<Collider>(&collider)); enemy != enemies.end()) {
        if (enemy->second) enemy->second->EatThisObject.Execute();
        co_return;
    }
    auto& foods = M::Game->FoodData();
    auto entry = foods.find(Ref<Collider>(&collider));
    if (entry == foods.end() || !entry->second) co_return;
    Ref<CFood> food = entry->second;
    if (food->fx) {
        food->fx->sceneObject()->SetActive(true);
        food->fx->Play();
    }
    // The food vanishes while its effect plays: its renderer, and every other part of its model.
    if (food->meshRenderer) food->meshRenderer->SetEnabled(false);
    for (MeshRenderer* part : food->sceneObject()->GetComponentsInChildren<MeshRenderer>(true)) part->SetEnabled(false);
    // After this wait the code uses the food Ref and not the collider reference or the map
    // iterator, because either may have gone stale meanwhile; the Ref itself is tested again.
    co_await DelayRealtime(1.0, food->TokenForFood().Token());
    if (!food || !food->sceneObject()) co_return;
    std::erase(M::Game->allFoodInLevel, food);
    Object::Destroy(food->sceneObject().get());
}

}  // namespace Vornek::Tuv_Tamplate::Systems

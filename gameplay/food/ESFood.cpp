/*
 * Makes the level's food edible once the player is there, according to the player's diet.
 * Registering an item lists it and starts a coroutine that waits for the player, subscribes to the
 * diet signal and runs SetFoodLayerInLevel for the first time. Unregistering cancels the token,
 * which ends a wait that is still pending.
 */
#include "gameplay/food/ESFood.h"

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/TimeSpanExtension.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/core/Layers.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CFood;

namespace Vornek::Quillmore::Systems {

void ESFood::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    CFood* food = entity.EComponent<CFood>();
    if (!food) return;
    // Replaces the source before Register takes its token, since a source cancelled earlier would
    // end the waits at once.
    food->SetTokenForFood(CancellationTokenSource());
    if (M::Game) M::Game->allFoodInLevel.push_back(Ref<CFood>(food));
    Register(*food).Forget();
}

void ESFood::OnEntityUnregistered(Tessaly::Core::Entity& entity) {
    if (CFood* food = entity.EComponent<CFood>(); food && !food->TokenForFood().IsCancellationRequested())
        food->TokenForFood().Cancel();
}

Task<> ESFood::Register(CFood& food) {
    const CancellationToken token = food.TokenForFood().Token();
    co_await WaitUntil([] { return M::Tools && M::Tools->PlayerWasBorn.Value(); }, token);
    co_await Delay(TimeSpan::FromSeconds(1), token);
    if (!M::Game) co_return;
    Ref<CFood> item(&food);
    M::Game->SetFoodLayersInLevel
        .Subscribe([item] {
            if (item) SetFoodLayerInLevel(*item);
        })
        .AddTo(food.LifetimeDisposables);
    SetFoodLayerInLevel(food);
}

void ESFood::SetFoodLayerInLevel(CFood& food) {
    // Food that has not been enabled yet has no collider, so it is passed over here.
    if (!M::Game || !M::World || !food.collider || !food.allObjectTypes) return;
    Ref<LevelData> level = M::World->CurrentLevel.Value();
    if (!level || !level->Player() || !level->Player()->AllObjectTypes()) return;
    const int foodLayer = LayerMask::NameToLayer("Food");
    for (auto kind : level->Player()->AllObjectTypes()->PreferFoodTypes()) {
        if (kind != food.allObjectTypes->ItemType) continue;
        // A collider already in the table stops the call before its dna is counted again: with dna
        // 10 the level total goes from 50 to 60, and a second match leaves it at 60.
        if (!M::Game->FoodData().emplace(food.collider, Ref<CFood>(&food)).second) {
            VxLog::LogError("[ESFood] " + food.objectName() + " is edible already", DebugColor::Gray);
            return;
        }
        M::Game->DnaOnLvl.SetValue(M::Game->DnaOnLvl.Value() + food.dna);
        food.collider->sceneObject()->SetLayer(foodLayer);
    }
}

}  // namespace Vornek::Quillmore::Systems

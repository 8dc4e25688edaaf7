/*
 * Decides, for each entity with a COutlineData, whether its outline shows and in what colour.
 * Registration starts a short wait and then subscribes to the player's birth; each birth arms the
 * entity, which looks up its distances and starts a check on every physics step. That check runs
 * the food rule and then the danger rule, and both write to the same outline through ShowOutline.
 */
#include "gameplay/outline/ESOutlineControl.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/outline/COutlineData.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "platform/rx/FrameStreams.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;
using Vornek::Quillmore::Components::COutlineData;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace Vornek::Quillmore::Systems {

void ESOutlineControl::OnEntityRegistered(Tessaly::Core::Entity& entity) {
    COutlineData* outline = entity.EComponent<COutlineData>();
    if (!outline) return;
    // A fresh source per registration, because one cancelled by an earlier unregistration would
    // end the new wait at once.
    outline->registration = CancellationTokenSource();
    Register(*outline).Forget();
}

void ESOutlineControl::OnEntityUnregistered(Tessaly::Core::Entity& entity) {
    COutlineData* outline = entity.EComponent<COutlineData>();
    if (!outline) return;
    if (!outline->registration.IsCancellationRequested()) outline->registration.Cancel();
    outline->outlineDisposable.Clear();
}

Task<> ESOutlineControl::Register(COutlineData& outline) {
    co_await DelayRealtime(TimeSpan::FromTicks(30), outline.registration.Token());
    if (outline.OutlineCustom()) outline.OutlineCustom()->SetEnabled(false);
    if (!M::Tools) co_return;
    COutlineData* self = &outline;
    // The filter drops the false that CPlayer sends when it is disabled, so only a birth arms the
    // entity.
    M::Tools->PlayerWasBorn.Where([](bool born) { return born; })
        .Subscribe([self](bool) { Arm(*self); })
        .AddTo(outline.LifetimeDisposables);
}

void ESOutlineControl::Arm(COutlineData& outline) {
    Ref<LevelData> level = M::World ? M::World->CurrentLevel.Value() : Ref<LevelData>();
    if (!level || !level->Player() || !M::Config) return;
    Ref<CPlayer> player = level->Player();
    // This comes after the guards, so an arming that finds no level, player or config leaves the
    // earlier check running.
    outline.outlineDisposable.Clear();
    outline.attentionDistance = 0;
    const auto* kinds = outline.AllObjectTypes().get();
    // The first argument is the eater and the second the eaten; CheckFoodOutline passes them the
    // other way round.
    if (kinds && player->AllObjectTypes() && MTools::CheckDinoFoodPreference(*kinds, *player->AllObjectTypes())) {
        if (CEnemy* enemy = kinds->GetComponent<CEnemy>())
            outline.attentionDistance = enemy->AttentionDistance;
        else
            VxLog::LogError("[ESOutlineControl] " + outline.objectName() + " may eat the player but is no enemy",
                            DebugColor::Gray);
    }
    // Stays 0 when the table has no entry for the form; no distance is below 0, so the food check
    // then keeps the outline off.
    float foodDistance = 0;
    try {
        const int form = player->AllObjectTypes() ? static_cast<int>(player->AllObjectTypes()->ItemType) : 0;
        foodDistance = config_tables::Entry(M::Config->Core()->DistanceForFoodOutline(), form,
                                            "CoreConfig._distanceForFoodOutline");
    } catch (const std::out_of_range& error) {
        VxLog::LogError(std::string("[ESOutlineControl] No food outline: ") + error.what(), DebugColor::Gray);
    }
    COutlineData* self = &outline;
    // The raw pointer is held by a subscription in the component's own group, which the component
    // clears when destroyed. foodDistance is a copy, so a new form's value arrives only with the
    // next arming.
    rx::EveryPhysicsStep(*outline.sceneObject())
        .Subscribe([self, player, foodDistance](int64_t) {
            if (!player) return;
            CheckFoodOutline(*player, *self, foodDistance);
            // Runs second, so its result stands for an entity that may eat the player. With a food
            // distance of 12 and an attention distance of 8, a player at 10 has the outline
            // switched on above and off again here; at 6 it turns red.
            CheckEnemiesOutline(*self, *player, self->attentionDistance);
        })
        .AddTo(outline.outlineDisposable);
}

float ESOutlineControl::GetDistanceToPlayer(const COutlineData& outline, const CPlayer& player) {
    const Vector3 at =
        outline.OutlineCustom() ? outline.OutlineCustom()->transform().position() : outline.transform().position();
    return Vector3::Distance(at, player.transform().position());
}

void ESOutlineControl::CheckFoodOutline(CPlayer& player, COutlineData& outline, float activateDistance) {
    const auto* kinds = outline.AllObjectTypes().get();
    const bool edible =
        kinds && player.AllObjectTypes() && MTools::CheckDinoFoodPreference(*player.AllObjectTypes(), *kinds);
    ShowOutline(GetDistanceToPlayer(outline, player), activateDistance, outline, edible ? Edible : NotEdible);
}

void ESOutlineControl::CheckEnemiesOutline(COutlineData& outline, CPlayer& player, float attentionDistance) {
    if (!M::Game || M::Game->IsTimeIsOver.Value() || !player.IsAlive.Value()) return;
    const auto* kinds = outline.AllObjectTypes().get();
    if (!kinds || !player.AllObjectTypes() || !MTools::CheckDinoFoodPreference(*kinds, *player.AllObjectTypes()))
        return;
    ShowOutline(GetDistanceToPlayer(outline, player), attentionDistance, outline, Danger);
}

void ESOutlineControl::ShowOutline(float distance, float activateDistance, COutlineData& outline, Color colour) {
    Outline* shown = outline.OutlineCustom().get();
    if (!shown) return;
    // Strictly below: at distance 8 with an activation distance of 8 the outline is off.
    if (distance < activateDistance) {
        shown->SetColor(colour);
        shown->SetEnabled(true);
    } else {
        shown->SetEnabled(false);
    }
}

}  // namespace Vornek::Quillmore::Systems

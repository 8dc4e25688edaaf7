/*
 * Turns evolution steps into timed demolition of fence sections. OnSystemEnable resolves the
 * managers and wires three game events: one starts a break, one cancels the breaks under way and
 * one renews the cancellation source. Each break runs as its own task with the token current at
 * its start, so several can overlap and one round result stops them all. Effects are returned by
 * separate tasks, so the next piece does not wait for them.
 */
#include "gameplay/fence/BSFenceDestroyer.h"

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/fence/FenceSectionsByDinoLvl.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Awaitables.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::AppManagers::MWorld;

namespace Vornek::Quillmore::Systems {

namespace {

void Report(const std::exception& error) {
    VxLog::LogError(std::string("Fence destroyer exception ") + error.what(), DebugColor::Gray);
}

}  // namespace

BSFenceDestroyer::BSFenceDestroyer() = default;

BSFenceDestroyer::~BSFenceDestroyer() = default;

Task<> BSFenceDestroyer::OnSystemEnable() {
    co_await BaseSystem::OnSystemEnable();
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    _pool = co_await Managers::ResolveAsync<MPool>();
    destroyCancellation = CancellationTokenSource();
    if (!_game) co_return;
    // A cancelled source stays cancelled, so without a new one a break in the next round would
    // stop before its first piece.
    _game->OnRoundStarted.Subscribe([this] { destroyCancellation = CancellationTokenSource(); })
        .AddTo(LifetimeDisposables);
    _game->DestroyFenceByEvolutionStep.Subscribe([this](int step) { BreakStep(step).Forget(); })
        .AddTo(LifetimeDisposables);
    _game->GameEndConditionReached
        .Subscribe([this](bool) {
            if (!destroyCancellation.IsCancellationRequested()) destroyCancellation.Cancel();
        })
        .AddTo(LifetimeDisposables);
}

Task<> BSFenceDestroyer::BreakStep(int step) {
    FenceSectionsByDinoLvl* fences = _world ? _world->FenceSections() : nullptr;
    // Steps outside the table are dropped here, before the lookup in DestroyFenceAtLevel could
    // report them as errors.
    if (!fences || step < 0 || step >= static_cast<int>(fences->FenceDatas().size())) co_return;
    co_await DestroyFenceAtLevel(step, destroyCancellation.Token());
}

Task<> BSFenceDestroyer::DestroyFenceAtLevel(int fenceLevel, CancellationToken token) {
    try {
        FenceSectionsByDinoLvl* fences = _world ? _world->FenceSections() : nullptr;
        if (!fences) throw std::out_of_range("the level has no fence sections");
        Ref<FenceSectionsByDinoLvl> table(fences);
        // The list is copied, so the loop does not depend on the table's own vector across its
        // waits.
        const auto pieces =
            config_tables::Entry(fences->FenceDatas(), fenceLevel, "FenceSectionsByDinoLvl._fenceDatas")._fences;
        const float delay = fences->DestDelay();
        for (const auto& piece : pieces) {
            if (token.IsCancellationRequested()) co_return;
            // A skipped piece also skips the delay, so gaps in the section cost no time.
            if (!piece) continue;
            if (_pool && piece->DestFxTemplate()) {
                Transform* fx =
                    _pool->Spawn(piece->DestFxTemplate(), piece->transform().position(), Quaternion::identity());
                if (fx) {
                    // The inner handler limits a missing scale entry to this effect: the error is
                    // reported, and the piece still breaks and the effect is still returned.
                    try {
                        const auto& scales =
                            config_tables::RegionEntry(M::Config->FXConfig()->FenceFXScaleValues,
                                                       M::Data->CurrentRegion(), "FXConfig.FenceFXScaleValues");
                        const float s = static_cast<float>(
                            config_tables::Entry(scales.fenceFxScales, M::Data->DnaBarDinoLvl.Value(),
                                                 "FXConfig.FenceFXScaleValues.fenceFxScales"));
                        fx->SetLocalScale(Vector3(s, s, s));
                    } catch (const std::out_of_range& error) {
                        Report(error);
                    }
                    DespawnFx(*fx->sceneObject(), 1, token).Forget();
                }
            }
            Object::Destroy(piece->sceneObject().get());
            // The wait follows each destroyed piece, the last included: three pieces with a delay
            // of 0.2 go at about 0, 0.2 and 0.4 s, and the task ends at about 0.6 s.
            co_await Delay(delay, token);
        }
    } catch (const OperationCanceled&) {
    } catch (const std::exception& error) {
        Report(error);
    }
}

Task<> BSFenceDestroyer::DespawnFx(SceneObject& fx, float despawnTime, CancellationToken token) {
    try {
        co_await Delay(despawnTime, token);
    } catch (const OperationCanceled&) {
    }
    // An inactive effect is left alone, so one that has already been switched off is not handed
    // back again.
    if (fx.activeSelf() && M::Pool) M::Pool->Despawn(&fx);
}

}  // namespace Vornek::Quillmore::Systems

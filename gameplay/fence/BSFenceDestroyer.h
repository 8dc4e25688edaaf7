#pragma once
// BSFenceDestroyer: breaks the level's fence sections, a plain system (created automatically). Each
// MGame::DestroyFenceByEvolutionStep(k) breaks section k of the level's FenceSectionsByDinoLvl (a step
// beyond the table does nothing): piece by piece in array order, each with its breaking effect from the
// main pool at the piece (scale FXConfig::FenceFXScaleValues[region][lobby bar step]), the piece
// destroyed, the effect returned 1 s later, and DestDelay seconds between pieces. A round result
// (GameEndConditionReached) cancels the breaks under way; a round start begins a new cancellation.
// Errors end that break with "Fence destroyer exception {message}" (VxLog error, Gray).
//
// Decisions:
// - A piece that is already gone is skipped; the rest of the section still breaks.
// - An effect whose return is cancelled goes back to the pool at once instead of staying spawned.
// - A missing scale entry (region or bar step) is such an error: the effect keeps its own scale.
#include "architecture/ecs/BaseSystem.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

class MGame;
class MPool;

namespace platform {
class SceneObject;
}
namespace Vornek::Quillmore::AppManagers {
class MWorld;
}

namespace Vornek::Quillmore::Systems {

class BSFenceDestroyer : public Tessaly::Core::BaseSystem {
public:
    BSFenceDestroyer();
    ~BSFenceDestroyer() override;

    platform::Task<> DestroyFenceAtLevel(int fenceLevel, platform::CancellationToken token);
    static platform::Task<> DespawnFx(platform::SceneObject& fx, float despawnTime, platform::CancellationToken token);

protected:
    platform::Task<> OnSystemEnable() override;

private:
    platform::Task<> BreakStep(int step);

    platform::Ref<MGame> _game;
    platform::Ref<Vornek::Quillmore::AppManagers::MWorld> _world;
    platform::Ref<MPool> _pool;
    platform::CancellationTokenSource destroyCancellation;
};

}  // namespace Vornek::Quillmore::Systems

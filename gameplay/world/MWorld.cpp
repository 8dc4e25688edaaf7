/*
 * Brings a level into play as a coroutine and announces it in two stages: CurrentLevel once the
 * object exists, LevelLoaded once it has initialised. GetLevel supplies the resource name, and
 * LoadLevel does the loading, creation and navigation bake in a fixed order. A bad region or index
 * ends the load with an exception, while a missing or unusable template is only logged and the
 * task completes normally. Callers should therefore watch LevelLoaded instead of relying on the
 * task's completion.
 */
#include "gameplay/world/MWorld.h"

#include <stdexcept>

#include "app_template/app_core/M.h"
#include "app_template/configs/ConfigTables.h"
#include "app_template/level/Layers.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/async/Awaitables.h"
#include "platform/navigation/NavMesh.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace Vornek::Quillmore::AppManagers {

namespace {

// Clears the in-progress flag when the load ends, whichever way it ends.
struct LoadInProgress {
    // Set in the constructor and cleared in the destructor, so the flag follows the lifetime of
    // one local in the coroutine frame.
    explicit LoadInProgress(MWorld& manager) : world(&manager) { manager.IsLevelLoadInProgress = true; }
    ~LoadInProgress() { world->IsLevelLoadInProgress = false; }
    Ref<MWorld> world;
};

void LevelLine(std::string_view format, const auto& value) {
    VxLog::Log(text::Format(format, value), DebugColor::Red);
}

}  // namespace

Task<> MWorld::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    LevelLoaded.SetValue(false);
}

// Checks the index before touching the config, so a negative index gives its own message even when
// no level table is available.
std::string MWorld::GetLevel(Regions region, int currentRegionLevel) const {
    if (currentRegionLevel < 0) {
        VxLog::LogError("[MWorld] Level index is less than 0!", DebugColor::Gray);
        throw std::out_of_range("[MWorld] Level index is less than 0!");
    }
    const LevelsConfig* levels = M::Config ? M::Config->Levels() : nullptr;
    if (!levels) throw std::logic_error("[MWorld] The level table is not available");
    const Vornek::Quillmore::Levels& list = config_tables::RegionEntry(levels->Levels, region, "LevelsConfig.Levels");
    return config_tables::Entry(list.levels, currentRegionLevel,
                                text::Format("LevelsConfig.Levels[{0}].levels", Enums::RegionName(region)));
}

Task<> MWorld::LoadLevel(Regions region, int currentRegionLevel) {
    // This test must stay ahead of the guard below: a refused second call would otherwise clear
    // the flag of the load still running.
    if (IsLevelLoadInProgress) co_return;
    LoadInProgress inProgress(*this);
    const DateTime start = DateTime::Now();
    LevelLine("[Level] Start Load Time {0}", start);

    // May throw; the guard is already in place, so the flag is cleared then too.
    const std::string name = GetLevel(region, currentRegionLevel);
    Ref<ResourceRequest> request = Resources::LoadAsync<Prefab>("Levels/" + name);
    // The condition captures only a plain pointer: `request` keeps the request alive meanwhile.
    ResourceRequest* pending = request.get();
    // Suspends until the request reports that it is done, which lets frames continue during the
    // load.
    co_await WaitUntil([pending] { return pending->isDone(); });
    Ref<Prefab> level = request->asset().As<Prefab>();
    LevelLine("[Level] Load Resources Load: {0}", DateTime::Now() - start);

    if (level) {
        Ref<SceneObject> copy = Instantiate(*level, M::Config->Levels()->levelSpawnPosition, Quaternion::identity());
        Ref<LevelData> root(copy->GetComponent<LevelData>());
        if (!root) {
            VxLog::LogError(text::Format("[MWorld] The level {0} has no LevelData", name), DebugColor::Gray);
            // The copy already exists in the scene at this point, so it has to be removed before
            // the load gives up.
            Object::Destroy(copy.get());
        } else {
            // Published before the awaited initialisation, so a subscriber here may see a level
            // that is not ready yet; LevelLoaded marks readiness.
            CurrentLevel.SetValue(root);
            _fenceSectionsByDinoLvl = copy->GetComponent<FenceSectionsByDinoLvl>();
            if (!_fenceSectionsByDinoLvl)
                VxLog::LogError(text::Format("[MWorld] The level {0} has no FenceSectionsByDinoLvl; its evolution "
                                             "steps break no fence",
                                             name),
                                DebugColor::Gray);
            // Comes after the copy is made, because its colliders are the input, and before
            // Initialize, so that the mesh exists when the level sets itself up.
            BakeNavigation();
            co_await root->Initialize(start);
            LevelLine("[Level] Load Level Initialize Finish: {0}", DateTime::Now() - start);
            Resources::UnloadUnusedAssets();
            LevelLoaded.SetValue(true);
        }
    } else {
        // The number is for the message only; -1 stands in when there is no data manager.
        const int number = M::Data ? M::Data->Level.Value() : -1;
        VxLog::LogError(text::Format("Can't load level with index {0}", number), DebugColor::Gray);
    }
    LevelLine("[Level] Finish Load Time {0}", DateTime::Now());
    LevelLine("[Level] Load Time {0}", DateTime::Now() - start);
}

void MWorld::ClearLevel() {
    // Lowered before the object is destroyed, so listeners hear of the end while the level is
    // still there.
    LevelLoaded.SetValue(false);
    if (const Ref<LevelData>& level = CurrentLevel.Value()) Object::Destroy(level->sceneObject().get());
}

void MWorld::BakeNavigation() {
    NavMeshBuildSettings settings;
    settings.walkableLayers = Vornek::Corvale::_Scripts::Helpers::Utils::Layers::Ground().value();
    NavMesh::Bake(settings);
}

}  // namespace Vornek::Quillmore::AppManagers

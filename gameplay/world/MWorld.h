#pragma once
// MWorld: owns the level in play. LoadLevel loads the level object of a region and region level from
// the resources ("Levels/" + the name in LevelsConfig), creates it at LevelsConfig::levelSpawnPosition,
// publishes its LevelData as CurrentLevel (before the level has initialised), keeps its fence-section
// table, bakes its navigation mesh, awaits LevelData::Initialize and sets LevelLoaded. A second load
// while one runs completes at once and does nothing. ClearLevel sets LevelLoaded false and destroys
// the level object; CurrentLevel keeps referring to it (reading as none) until the next load.
//
// Log lines (VxLog, Red; development builds): "[Level] Start Load Time {0}" (local date and time),
// "[Level] Load Resources Load: {0}", "[Level] Load Level Initialize Finish: {0}" (time since the
// start), "[Level] Finish Load Time {0}", "[Level] Load Time {0}". A name that names no level
// template: "Can't load level with index {0}" with MData::Level (VxLog error); a negative region level:
// "[MWorld] Level index is less than 0!" and std::out_of_range; a region or index the table does not
// have: std::out_of_range naming the table.
//
// Decisions:
// - IsLevelLoadInProgress is cleared however the load ends (an error or a cancellation included), so
//   that nobody waits for it for ever.
// - A level template without LevelData is refused: "[MWorld] The level {0} has no LevelData" (error),
//   the copy is destroyed, and CurrentLevel and LevelLoaded stay as they were. One without a
//   FenceSectionsByDinoLvl loads, with the error line "[MWorld] The level {0} has no
//   FenceSectionsByDinoLvl; its evolution steps break no fence" (FenceSections is then null).
// - The navigation mesh is baked from the level's colliders on the layer "Ground" right after the
//   copy is made and before its initialisation (a bake that finds no ground logs its own error).
// - After the initialisation the assets that nothing uses any more are unloaded.
#include <string>

#include "app_template/configs/Regions.h"
#include "app_template/level/LevelData.h"
#include "architecture/Manager.h"
#include "gameplay/fence/FenceSectionsByDinoLvl.h"
#include "platform/async/Task.h"
#include "platform/rx/ReactiveProperty.h"

namespace Vornek::Quillmore::AppManagers {

class MWorld : public Manager<MWorld> {
public:
    using Regions = Vornek::Quillmore::Enums::Regions;

    platform::rx::ReactiveProperty<platform::Ref<LevelData>> CurrentLevel;
    platform::rx::ReactiveProperty<bool> LevelLoaded{false};
    bool IsLevelLoadInProgress = false;

    Vornek::Quillmore::FenceSectionsByDinoLvl* FenceSections() const { return _fenceSectionsByDinoLvl.get(); }

    platform::Task<> LoadLevel(Regions region, int currentRegionLevel);
    void ClearLevel();
    // The level's resource name.
    std::string GetLevel(Regions region, int currentRegionLevel) const;

    platform::Ref<Vornek::Quillmore::FenceSectionsByDinoLvl> _fenceSectionsByDinoLvl;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    static void BakeNavigation();
};

}  // namespace Vornek::Quillmore::AppManagers

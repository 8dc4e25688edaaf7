#pragma once
// MData: the persisted player data, in the engine's persisted store; every write goes to the store at
// once. The seven bound values are observables bound to their keys at initialisation (the stored value
// or the default is read, written back at once and every change is written); the four region values
// are read lazily, each key at most once per process, and written by their setters.
//
// Region progression: setting CurrentRegionLevel past the region's last level moves to level 0 of the
// next region; past the last region play starts again at level 0 of Green and CollectedDna is
// cleared. Setting CurrentRegionLevel to its cached value writes nothing; the PreviousEggIndex and
// RegionInPreviousRound setters always write.
//
// Decisions:
// - The level table comes from the configuration manager, awaited at initialisation (the bindings
//   come first, so the first-start writes are the seven bound keys in binding order).
// - Stored values outside what the game can play are put right at initialisation, one error line
//   each, so that a broken or hostile store starts the game at a sane place instead of failing later:
//   a stored region without levels (not a region of the level table, or one whose list is empty) moves
//   play to the first region that has levels, level 0 ("[MData] The stored region {0} has no levels;
//   play goes on in {1}, level 0"); a region level outside its region's levels becomes 0 ("[MData]
//   The stored level {0} is outside the {1} levels of {2}; play goes on at level 0"); a previous
//   round's region that is no region becomes the current region, a lobby bar step outside 0..7 and an
//   egg index outside 0..8 become 0, a negative Level or CollectedDna becomes 0 ("[MData] The stored
//   <key> {0} is out of range; it is now {1}"). The fixes are written to the store. Values of the wrong
//   type read as the defaults (DataManager).
#include <string_view>

#include "app_template/configs/Regions.h"
#include "architecture/DataManager.h"
#include "platform/rx/ReactiveProperty.h"

class MConfig;

class MData : public DataManager<MData> {
public:
    // The four lazy keys. The first letter of the two region keys is the Cyrillic capital Es (U+0421,
    // UTF-8 D0 A1), not a Latin C: existing installations keep their progress under these bytes.
    static constexpr std::string_view CurrentRegionKey = "\xD0\xA1urrentRegionKey";
    static constexpr std::string_view CurrentRegionLevelKey = "\xD0\xA1urrentRegionLevelKey";
    static constexpr std::string_view PreviousEggIndexKey = "PreviousEggIndexKey";
    static constexpr std::string_view RegionInPreviousRoundKey = "RegionInPreviousRoundKey";

    using Regions = Vornek::Quillmore::Enums::Regions;

    platform::rx::ReactiveProperty<bool> SoundEnabled{false};
    platform::rx::ReactiveProperty<bool> VibrationEnabled{false};
    platform::rx::ReactiveProperty<int> Level{0};
    platform::rx::ReactiveProperty<int> Money{0};
    platform::rx::ReactiveProperty<int> RateUsClicked{0};
    platform::rx::ReactiveProperty<int> DnaBarDinoLvl{0};
    platform::rx::ReactiveProperty<int> CollectedDna{0};

    Regions CurrentRegion();
    void SetCurrentRegion(Regions value);
    int CurrentRegionLevel();
    void SetCurrentRegionLevel(int value);
    int PreviousEggIndex();
    void SetPreviousEggIndex(int value);
    Regions RegionInPreviousRound();
    void SetRegionInPreviousRound(Regions value);

    // The greatest value of Regions, found at initialisation.
    Regions lastRegionsValue = Regions::None;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    int LevelCountOf(Regions region) const;
    void RepairStoredProgress();

    Regions _currentRegion = Regions::None;
    Regions _regionInPreviousRound = Regions::None;
    int _currentRegionLevel = -1;
    int _previousEggIndex = -1;
    platform::Ref<MConfig> _config;
};

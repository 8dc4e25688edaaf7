/*
 * Keeps the player's progress in step between cached fields, observables and the store.
 * ManagerInitialization binds the observables, finds the greatest region, awaits the configuration
 * and then repairs stored values against the level table; the repair needs both earlier results.
 * The lazy getters fill their cache from the store on first use. SetCurrentRegionLevel and
 * SetCurrentRegion call each other to carry play from one region to the next, so the level table
 * must be there before a level is set.
 */
#include "app_template/managers/MData.h"

#include <algorithm>
#include <stdexcept>

#include "app_template/configs/ConfigTables.h"
#include "app_template/managers/MConfig.h"
#include "architecture/Managers.h"
#include "gameplay/enemies/EAllObjectTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"

using namespace platform;
using Vornek::Quillmore::Enums::RegionName;

namespace {

// The last of the eight bar steps, counted from 0; it must move together with kBarSteps in
// MConfig.cpp.
constexpr int kLastBarStep = 7;

// Takes the greatest value from the enum registry, so a newly registered region extends the
// progression without a change here. Sahara stands in when the registry has no values for the
// type.
MData::Regions GreatestRegion() {
    std::vector<long long> values;
    if (const EnumInfo* info = EnumRegistry::Find(typeid(MData::Regions)))
        for (auto& [value, name] : info->values) values.push_back(value);
    if (values.empty()) return MData::Regions::Sahara;
    std::sort(values.begin(), values.end());
    return static_cast<MData::Regions>(values.back());
}

void RangeError(std::string_view key, int stored, int now) {
    Log::Error(text::Format("[MData] The stored {0} {1} is out of range; it is now {2}", key, stored, now));
}

}  // namespace

Task<> MData::ManagerInitialization() {
    co_await DataManager::ManagerInitialization();
    BindBoolRP(SoundEnabled, "SoundEnabled", true, false);
    BindBoolRP(VibrationEnabled, "VibrationEnabled", true, false);
    BindIntRP(Level, "Level", 0, false);
    BindIntRP(RateUsClicked, "RateUsClicked", 0, false);
    BindIntRP(Money, "Money", 0, false);
    BindIntRP(DnaBarDinoLvl, "DnaBarDinoLvl", 0, false);
    BindIntRP(CollectedDna, "CollectedDna", 0, false);
    lastRegionsValue = GreatestRegion();
    _config = co_await Managers::ResolveAsync<MConfig>();
    if (_config && _config->Levels()) RepairStoredProgress();
}

int MData::LevelCountOf(Regions region) const {
    if (!_config || !_config->Levels()) throw std::logic_error("MData: the level table is not available");
    return static_cast<int>(
        config_tables::RegionEntry(_config->Levels()->Levels, region, "LevelsConfig.Levels").levels.size());
}

// None marks a region not yet read, and -1 a level or egg index not yet read; the other lazy
// getters work the same way.
MData::Regions MData::CurrentRegion() {
    if (_currentRegion == Regions::None) _currentRegion = static_cast<Regions>(GetIntFromStore(CurrentRegionKey, 0));
    return _currentRegion;
}

void MData::SetCurrentRegion(Regions value) {
    if (value == _currentRegion) return;
    if (static_cast<int>(value) > static_cast<int>(lastRegionsValue)) {
        _currentRegion = Regions::Green;
        CollectedDna.SetValue(0);
        // The parameter changes along with the cache, so that the store write below saves Green
        // too.
        value = Regions::Green;
    } else {
        _currentRegion = value;
    }
    SetIntToStore(CurrentRegionKey, static_cast<int>(value));
    // Comes after the region is set, because the level setter measures against CurrentRegion(). If
    // the cached level is already 0, the call returns at once.
    SetCurrentRegionLevel(0);
}

int MData::CurrentRegionLevel() {
    if (_currentRegionLevel == -1) _currentRegionLevel = GetIntFromStore(CurrentRegionLevelKey, 0);
    return _currentRegionLevel;
}

// Valid levels run from 0 to the count minus 1. In a region of 5 levels, 5 is cached and stored
// first, then 5 >= 5 moves to the next region, whose setter puts the level back to 0.
void MData::SetCurrentRegionLevel(int value) {
    if (value == _currentRegionLevel) return;
    _currentRegionLevel = value;
    SetIntToStore(CurrentRegionLevelKey, value);
    if (value >= LevelCountOf(CurrentRegion()))
        SetCurrentRegion(static_cast<Regions>(static_cast<int>(CurrentRegion()) + 1));
}

int MData::PreviousEggIndex() {
    if (_previousEggIndex == -1) _previousEggIndex = GetIntFromStore(PreviousEggIndexKey, 0);
    return _previousEggIndex;
}

void MData::SetPreviousEggIndex(int value) {
    _previousEggIndex = value;
    SetIntToStore(PreviousEggIndexKey, value);
}

MData::Regions MData::RegionInPreviousRound() {
    if (_regionInPreviousRound == Regions::None)
        _regionInPreviousRound = static_cast<Regions>(GetIntFromStore(RegionInPreviousRoundKey, 0));
    return _regionInPreviousRound;
}

void MData::SetRegionInPreviousRound(Regions value) {
    _regionInPreviousRound = value;
    SetIntToStore(RegionInPreviousRoundKey, static_cast<int>(value));
}

// Writes region and level to cache and store directly, since the setters could start the
// progression between regions. The region is settled first because the level's range depends on
// it.
void MData::RepairStoredProgress() {
    const LevelsConfig& table = *_config->Levels();
    auto playable = [&table](Regions region) { return table.LevelCount(region) > 0; };

    const Regions stored = CurrentRegion();
    if (!playable(stored)) {
        // Picks the lowest region that has levels. When none has, region and level stay as stored,
        // which is why count > 0 is tested below.
        for (int r = 0; r <= static_cast<int>(lastRegionsValue); ++r) {
            if (!playable(static_cast<Regions>(r))) continue;
            Log::Error(text::Format("[MData] The stored region {0} has no levels; play goes on in {1}, level 0",
                                    RegionName(stored), RegionName(static_cast<Regions>(r))));
            _currentRegion = static_cast<Regions>(r);
            SetIntToStore(CurrentRegionKey, r);
            _currentRegionLevel = 0;
            SetIntToStore(CurrentRegionLevelKey, 0);
            break;
        }
    }
    const Regions region = CurrentRegion();
    const int count = table.LevelCount(region);
    const int level = CurrentRegionLevel();
    if (count > 0 && (level < 0 || level >= count)) {
        Log::Error(
            text::Format("[MData] The stored level {0} is outside the {1} levels of {2}; play goes on at level 0",
                         level, count, RegionName(region)));
        _currentRegionLevel = 0;
        SetIntToStore(CurrentRegionLevelKey, 0);
    }

    const Regions previous = RegionInPreviousRound();
    if (static_cast<int>(previous) < 0 || static_cast<int>(previous) > static_cast<int>(lastRegionsValue)) {
        RangeError(RegionInPreviousRoundKey, static_cast<int>(previous), static_cast<int>(region));
        SetRegionInPreviousRound(region);
    }
    // The bound observables are corrected through SetValue, and their bindings write the store.
    if (DnaBarDinoLvl.Value() < 0 || DnaBarDinoLvl.Value() > kLastBarStep) {
        RangeError("DnaBarDinoLvl", DnaBarDinoLvl.Value(), 0);
        DnaBarDinoLvl.SetValue(0);
    }
    const int egg = PreviousEggIndex();
    if (egg < 0 || egg > Vornek::Corvale::kLastForm) {
        RangeError(PreviousEggIndexKey, egg, 0);
        SetPreviousEggIndex(0);
    }
    if (Level.Value() < 0) {
        RangeError("Level", Level.Value(), 0);
        Level.SetValue(0);
    }
    if (CollectedDna.Value() < 0) {
        RangeError("CollectedDna", CollectedDna.Value(), 0);
        CollectedDna.SetValue(0);
    }
}

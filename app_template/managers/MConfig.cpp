/*
 * Checks the scene's configuration assets while the manager starts, so that wrong data shows up in
 * the log before a round reads it. ManagerInitialization first requires five references and leaves
 * early when one is missing; otherwise CheckContents compares table lengths with what the forms,
 * the lobby bar or the levels need. CheckLength and CheckRegion only log, so one run lists all the
 * content errors it finds, and no value is corrected.
 */
#include "app_template/managers/MConfig.h"

#include <algorithm>
#include <string>

#include "gameplay/enemies/EAllObjectTypes.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"

using namespace platform;
using Vornek::Corvale::kFormCount;
using Vornek::Quillmore::Enums::RegionName;
using Vornek::Quillmore::Enums::Regions;

namespace {

// The region loops below walk this list and not the enum, so a region added to Regions is checked
// for missing entries only once it stands here too.
constexpr Regions kRegions[] = {Regions::Green, Regions::Sahara};
// The lobby bar's steps, which index the fence effect scales.
constexpr int kBarSteps = 8;

// A longer table passes: where 9 entries are needed, 12 log nothing and 8 log one line. A needed
// length of 0 accepts an empty table.
void CheckLength(const std::string& table, size_t length, size_t needed) {
    if (length < needed) Log::Error(text::Format("{0} has {1} entries; {2} are needed", table, length, needed));
}

// The result tells the caller whether at(region) may follow; after false the region's list must
// not be read.
template <class Map>
bool CheckRegion(const std::string& table, const Map& map, Regions region) {
    if (map.count(region)) return true;
    Log::Error(text::Format("{0} has no entry for the region {1}", table, RegionName(region)));
    return false;
}

}  // namespace

rx::ReadOnlyReactiveProperty<bool>& MConfig::ShowUI() {
    return _coreConfig ? _coreConfig->ShowUI : _showUIWithoutCore;
}

Task<> MConfig::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    bool failed = false;
    // Collects failures instead of returning at the first, so one start names each missing asset.
    auto require = [&failed](bool present, const char* line) {
        if (present) return;
        Log::Error(line);
        failed = true;
    };
    require(static_cast<bool>(_coreConfig), "CoreConfig is not stated");
    require(static_cast<bool>(_fxConfig), "FXConfig is not stated");
    require(static_cast<bool>(_cameraSettingsConfig), "CameraSettingsConfig is not stated");
    require(static_cast<bool>(_levelsConfig), "LevelsConfig is not stated");
    require(static_cast<bool>(_dinoPreferencesConfig), "DinoPreferenceConfig is not stated");
    if (failed) {
        Log::Error("Couldn't initialize due to errors");
        // Leaving here keeps CheckContents from running, which dereferences the five references
        // without testing them.
        AbortRegistration();
        co_return;
    }
    CheckContents();
}

void MConfig::CheckContents() const {
    const CoreConfig& core = *_coreConfig;
    // The negated test also reports a NaN if the field is a floating-point number; a test for <= 0
    // would let it pass.
    if (!(core._secondsForTimer > 0))
        Log::Error(text::Format("CoreConfig._secondsForTimer is {0}; a round's countdown must be longer than 0 s",
                                core._secondsForTimer));
    if (core._maxBarIterationInOnePlaySession < 1)
        Log::Error(text::Format("CoreConfig._maxBarIterationInOnePlaySession is {0}; it must be at least 1",
                                core._maxBarIterationInOnePlaySession));
    // Three entries per form, unlike the one-per-form tables that follow: 9 forms would need 27.
    CheckLength("CoreConfig._playerSpeed", core._playerSpeed.size(), kFormCount * 3);
    CheckLength("CoreConfig._playerSpeedRunAnimationLimit", core._playerSpeedRunAnimationLimit.size(), kFormCount);
    CheckLength("CoreConfig._distanceForFoodOutline", core._distanceForFoodOutline.size(), kFormCount);
    CheckLength("CoreConfig._smallEvolutionScales", core._smallEvolutionScales.size(), kFormCount);

    const ::FXConfig& fx = *_fxConfig;
    CheckLength("FXConfig.enemyDino_DamageFX_Scale", fx.enemyDino_DamageFX_Scale.size(), kFormCount);
    CheckLength("FXConfig.playerDino_FxDNK_Scale", fx.playerDino_FxDNK_Scale.size(), kFormCount);
    CheckLength("FXConfig.playerDino_FxDNK_Height", fx.playerDino_FxDNK_Height.size(), kFormCount);
    for (Regions region : kRegions)
        if (CheckRegion("FXConfig.FenceFXScaleValues", fx.FenceFXScaleValues, region))
            CheckLength(text::Format("FXConfig.FenceFXScaleValues[{0}].fenceFxScales", RegionName(region)),
                        fx.FenceFXScaleValues.at(region).fenceFxScales.size(), kBarSteps);

    const LevelsConfig& levels = *_levelsConfig;
    // With 5 levels in one region and 7 in the other this becomes 7. It stays 0 when neither has
    // levels, and the finish-egg checks below then pass with any table.
    size_t longestRegion = 0;
    for (Regions region : kRegions)
        if (CheckRegion("LevelsConfig.Levels", levels.Levels, region))
            longestRegion = std::max(longestRegion, levels.Levels.at(region).levels.size());
    bool anyLevel = false;
    for (auto& [region, list] : levels.Levels) anyLevel = anyLevel || !list.levels.empty();
    if (!anyLevel) Log::Error("LevelsConfig.Levels has no level in any region");

    const ::CameraSettingsConfig& camera = *_cameraSettingsConfig;
    CheckLength("CameraSettingsConfig.camerasPoint1_FollowOffset", camera.camerasPoint1_FollowOffset.size(),
                kFormCount);
    CheckLength("CameraSettingsConfig.camerasPoint1_TrackedObjectOffset",
                camera.camerasPoint1_TrackedObjectOffset.size(), kFormCount);
    CheckLength("CameraSettingsConfig.camerasPoint2_FollowOffset", camera.camerasPoint2_FollowOffset.size(),
                kFormCount);
    CheckLength("CameraSettingsConfig.camerasPoint2_TrackedObjectOffset",
                camera.camerasPoint2_TrackedObjectOffset.size(), kFormCount);
    CheckLength("CameraSettingsConfig.camerasPoint3_FollowOffset", camera.camerasPoint3_FollowOffset.size(),
                kFormCount);
    CheckLength("CameraSettingsConfig.camerasPoint3_TrackedObjectOffset",
                camera.camerasPoint3_TrackedObjectOffset.size(), kFormCount);
    // These two tables follow the longest region and not the forms, so a level added to that
    // region needs a new entry in both.
    CheckLength("CameraSettingsConfig.followOffset_ForFinishEgg_ZoomNear",
                camera.followOffset_ForFinishEgg_ZoomNear.size(), longestRegion);
    CheckLength("CameraSettingsConfig.trackedObjectOffset_ForFinishEgg_ZoomNear",
                camera.trackedObjectOffset_ForFinishEgg_ZoomNear.size(), longestRegion);

    CheckLength("DinoPreferencesConfig._listDinoPreference", _dinoPreferencesConfig->_listDinoPreference.size(),
                kFormCount);

    // A missing DnaConfig logs nothing here; CalculatePlayerReward in MGame reports it when a
    // round's DNA is converted.
    if (_dnaConfig) {
        for (Regions region : kRegions) {
            if (!CheckRegion("DnaConfig.dnaForEvolution", _dnaConfig->dnaForEvolution, region)) continue;
            const std::vector<int>& thresholds = _dnaConfig->dnaForEvolution.at(region).dNAs;
            const std::string table = text::Format("DnaConfig.dnaForEvolution[{0}].dNAs", RegionName(region));
            // LevelCount is asked instead of at(), because the region may be absent from Levels,
            // which the loop above only logged. Each level needs one threshold, the last one
            // leading out of the region.
            CheckLength(table, thresholds.size(), static_cast<size_t>(levels.LevelCount(region)));
            // A value below 1 stops CalculatePlayerReward at that level, so no amount of DNA would
            // raise the player past it.
            for (size_t i = 0; i < thresholds.size(); ++i)
                if (thresholds[i] < 1)
                    Log::Error(text::Format("{0}[{1}] is {2}; it must be at least 1", table, i, thresholds[i]));
        }
    }
}

#pragma once
// VibrationsConfig: the vibration table of the vibration manager, a configuration asset
// (assets/Resources/Configs/CFG_Vibrations.asset.json, type "VibrationsConfig"): `vibrations`, a
// dictionary from key to the pattern played for it.
#include <map>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/haptics/Haptics.h"

// A device that supports presets plays `hapticType`; any other plays the custom constant vibration
// when `useCustom` is set (amplitude and frequency are 0 or 1, duration in seconds), else a short
// default one.
struct VibrationParameters {
    platform::HapticPreset hapticType = platform::HapticPreset::None;
    bool useCustom = false;
    float duration = 0.0f;
    int amplitude = 0;
    int frequency = 0;

    void VisitFields(platform::FieldVisitor& visitor) {
        visitor("hapticType", hapticType);
        visitor("useCustom", useCustom);
        visitor("duration", duration);
        visitor("amplitude", amplitude);
        visitor("frequency", frequency);
    }
};

using VibrationsDictionary = std::map<std::string, VibrationParameters>;

class VibrationsConfig : public platform::Object {
public:
    VibrationsDictionary vibrations;
};

struct DefaultVibrationKeys {
    static constexpr const char* UIButtonClick = "UIButtonClick";
    static constexpr const char* RoundWin = "RoundWin";
    static constexpr const char* RoundLose = "RoundLose";
};

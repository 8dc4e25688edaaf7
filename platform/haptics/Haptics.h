#pragma once
// Haptics: short vibrations for feedback, by preset or as a constant vibration.
//
// Decisions:
// - Initialize opens the first SDL haptic device that can rumble (a phone's vibrator, a game pad);
//   without one, calls go to a recording backend that writes each call to the log as an
//   information line ("[Haptics] preset Success", "[Haptics] constant amplitude 1, frequency 0,
//   0.1 s", "[Haptics] reset"). Playing before Initialize initialises first.
// - Presets are short rumble pulses of a fixed strength and length each (Haptics.cpp lists them),
//   so every backend supports them: supportsPresets() is true unless SetSupportsPresets says
//   otherwise (tests of code that falls back to constant vibrations set it false).
// - A constant vibration takes amplitude and frequency in 0..1 (clamped; NaN reads 0) and a
//   duration in seconds (negative or NaN raises std::invalid_argument). SDL's rumble has a
//   strength only, so the frequency reaches the recording backend but not the device.
// - Playing HapticPreset::None does nothing; a value outside the enum raises std::invalid_argument.
// - Reset stops a running vibration. Every accepted call is kept in calls(), on any backend.
// - State is per engine: it starts uninitialised with no calls and the device closes at shutdown.
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"

namespace platform {

// Stored by value in configuration assets: None -1, then Selection 0 up to SoftImpact 8.
enum class HapticPreset {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};
inline constexpr EnumName<HapticPreset> kHapticPresetNames[] = {
    {HapticPreset::None, "None"},
    {HapticPreset::Selection, "Selection"},
    {HapticPreset::Success, "Success"},
    {HapticPreset::Warning, "Warning"},
    {HapticPreset::Failure, "Failure"},
    {HapticPreset::LightImpact, "LightImpact"},
    {HapticPreset::MediumImpact, "MediumImpact"},
    {HapticPreset::HeavyImpact, "HeavyImpact"},
    {HapticPreset::RigidImpact, "RigidImpact"},
    {HapticPreset::SoftImpact, "SoftImpact"},
};

struct HapticCall {
    enum class Kind { Preset, Constant, Reset };
    Kind kind = Kind::Reset;
    HapticPreset preset = HapticPreset::None;
    float amplitude = 0;
    float frequency = 0;
    float duration = 0;  // seconds

    bool operator==(const HapticCall&) const = default;
};

class Haptics {
public:
    static void Initialize();
    static bool isInitialized();
    // True when an SDL haptic device plays the calls.
    static bool hasDevice();
    static void Reset();

    static bool supportsPresets();
    static void SetSupportsPresets(bool supported);

    static void PlayPreset(HapticPreset preset);
    static void PlayConstant(float amplitude, float frequency, float duration);

    static const std::vector<HapticCall>& calls();
    static void ClearCalls();
};

const char* ToString(HapticPreset preset);
// The log text of a call, as the recording backend writes it.
std::string ToString(const HapticCall& call);

}  // namespace platform

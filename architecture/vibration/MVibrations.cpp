/*
 * Turns a key into one haptics call: the configured entry is looked up, then played as a preset, a
 * custom constant vibration or a throttled default, depending on the device and the entry.
 * Initialisation prepares the haptics library only when a configuration is set.
 */
#include "architecture/vibration/MVibrations.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"

using namespace platform;

Task<> MVibrations::ManagerInitialization() {
    if (!_vibrationsConfig) {
        Log::Error("[Vibrations] VibrationsConfig is not stated");
        Log::Error("[Vibrations] Couldn't initialize due to errors");
        AbortRegistration();
        co_return;
    }
    Haptics::Initialize();
}

void MVibrations::OnManagerDisable() {
    Haptics::Reset();
}

void MVibrations::PlayVibration(const std::string& key) {
    // Tested first, so with vibrations off neither a missing configuration nor an unknown key is
    // reported.
    if (!VibrationsEnabled.Value()) return;
    if (!_vibrationsConfig) {
        Log::Error("[Vibrations] VibrationsConfig is not stated");
        return;
    }
    auto it = _vibrationsConfig->vibrations.find(key);
    if (it == _vibrationsConfig->vibrations.end()) {
        Log::Error("[Vibrations] " + key + " vibration is missing");
        return;
    }
    const VibrationParameters& parameters = it->second;
    try {
        if (Haptics::supportsPresets()) {
            Haptics::PlayPreset(parameters.hapticType);
        } else {
            const float now = Time::time();
            if (parameters.useCustom) {
                Haptics::PlayConstant(static_cast<float>(parameters.amplitude),
                                      static_cast<float>(parameters.frequency), parameters.duration);
            } else if (static_cast<double>(now) - static_cast<double>(_lastVibrationStartTime) > 0.05) {
                Haptics::PlayConstant(0.1f, 0.1f, 0.1f);
            }
            // Skipped requests also restart the interval: after a default played at 1.00 s,
            // requests at 1.04 s and 1.08 s are both skipped, and one at 1.14 s plays. A refused
            // value throws before this line and leaves the start unchanged.
            _lastVibrationStartTime = now;
        }
    } catch (const std::invalid_argument& error) {
        // A configured value the haptics library refuses (an unknown preset, a negative duration).
        Log::Error("[Vibrations] " + key + " vibration is invalid: " + error.what());
        return;
    }
    if (_enableLog) Log::Info("[Vibrations] Played " + key + " vibration");
}

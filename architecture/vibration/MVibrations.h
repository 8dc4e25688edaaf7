#pragma once
// MVibrations: the vibration manager. PlayVibration(key) plays the pattern of the key from the
// vibrations configuration (`_vibrationsConfig`, set in the scene) while VibrationsEnabled is true
// (it starts false, until the application binds it): the preset where the haptics library supports
// presets; otherwise the key's custom constant vibration, or a default one (amplitude 0.1, frequency
// 0.1, 0.1 s) at most once per 0.05 s of game time. Every custom or default request, played or
// skipped, moves the throttle's start. `_enableLog` writes "[Vibrations] Played <key> vibration".
// The haptics library is initialised by the initialisation and reset when the manager is disabled.
//
// Decisions: the throttle's start is 0 s of game time, as configured, so a default vibration within
// the first 0.05 s after start-up is skipped; a play on a manager without configuration logs
// "[Vibrations] VibrationsConfig is not stated" and plays nothing; a configured value the haptics
// library refuses logs "[Vibrations] <key> vibration is invalid: <reason>" and plays nothing.
#include <string>

#include "architecture/Manager.h"
#include "architecture/vibration/VibrationsConfig.h"
#include "platform/rx/ReactiveProperty.h"

class MVibrations : public Manager<MVibrations> {
public:
    platform::rx::ReactiveProperty<bool> VibrationsEnabled{false};

    void PlayVibration(const std::string& key);

    platform::Ref<VibrationsConfig> _vibrationsConfig;
    bool _enableLog = false;

protected:
    platform::Task<> ManagerInitialization() override;
    void OnManagerDisable() override;

private:
    float _lastVibrationStartTime = 0.0f;
};

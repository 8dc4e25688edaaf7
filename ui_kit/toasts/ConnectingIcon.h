#pragma once
// ConnectingIcon: a radio icon that fades in after a delay, then waves that pulse one after another.
// With t the scaled time since Show(true) and r = _radioDelay + _radioFadeInTime: before r the radio
// fades in from _radioDelay on; from r it is opaque, and wave i, a = t - r - _waveDelays[i] seconds
// into its cycle (taken modulo _waveFullPeriod once positive), fades in over _waveFadeTime, stays
// _waveStayTime, fades out over _waveFadeTime and stays clear for the rest of the period. A wave whose
// time has not come keeps its alpha (0 from Show).
//
// Decisions: a period of 0 or less does not wrap (each wave pulses once); waves without a delay entry
// (fewer delays than icons) are not animated, and Show(true) logs an error naming both counts.
#include <optional>
#include <vector>

#include "platform/core/Component.h"

class ConnectingIcon : public platform::Behaviour {
public:
    void Show(bool show);

    platform::Ref<platform::Object> _radioIcon;               // a platform::ui::CanvasGroup
    std::vector<platform::Ref<platform::Object>> _waveIcons;  // platform::ui::CanvasGroups
    float _radioDelay = 0;
    float _radioFadeInTime = 0;
    float _waveFadeTime = 0;
    float _waveStayTime = 0;
    float _waveFullPeriod = 0;
    std::vector<float> _waveDelays;

    void OnUpdate() override;

private:
    std::optional<float> _startTime;
};

/*
 * Computes every alpha from the time elapsed since Show, so uneven frames add up no error and no
 * wave needs state of its own. _startTime is the one shared state: Show(true) sets it and clears
 * the icons, Show(false) empties it, and OnUpdate does nothing without it.
 */
#include "ui_kit/toasts/ConnectingIcon.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

ui::CanvasGroup* GroupOf(const Ref<Object>& reference) {
    return reference ? dynamic_cast<ui::CanvasGroup*>(reference.get()) : nullptr;
}

}  // namespace

void ConnectingIcon::Show(bool show) {
    SceneObject& owner = *sceneObject();
    if (!show) {
        if (owner.activeInHierarchy()) {
            owner.SetActive(false);
            _startTime.reset();
        }
        return;
    }
    // A repeated Show(true) must not restart an animation that is already on screen.
    if (owner.activeInHierarchy()) return;
    owner.SetActive(true);
    _startTime = Time::time();
    if (ui::CanvasGroup* radio = GroupOf(_radioIcon)) radio->SetAlpha(0);
    for (const Ref<Object>& wave : _waveIcons)
        if (ui::CanvasGroup* group = GroupOf(wave)) group->SetAlpha(0);
    if (_waveDelays.size() < _waveIcons.size())
        VxLog::LogErrorFormat("{0} has {1} wave icons but {2} wave delays; the waves without one stay clear",
                              owner.name(), static_cast<int>(_waveIcons.size()), static_cast<int>(_waveDelays.size()));
}

void ConnectingIcon::OnUpdate() {
    if (!_startTime) return;
    const float t = Time::time() - *_startTime;
    const float r = _radioDelay + _radioFadeInTime;
    ui::CanvasGroup* radio = GroupOf(_radioIcon);
    if (t < r) {
        // Getting here means _radioDelay <= t < r, which is impossible with a fade time of 0, so
        // the division has a positive divisor.
        if (t >= _radioDelay && radio) radio->SetAlpha((t - _radioDelay) / _radioFadeInTime);
        return;
    }
    if (radio) radio->SetAlpha(1);
    const float fade = _waveFadeTime;
    const float stay = _waveStayTime;
    const float period = _waveFullPeriod;
    for (size_t i = 0; i < _waveIcons.size() && i < _waveDelays.size(); ++i) {
        ui::CanvasGroup* wave = GroupOf(_waveIcons[i]);
        float a = t - r - _waveDelays[i];
        if (!wave || !(a > 0)) continue;
        // Drops the whole cycles already played: 5 s with a period of 2 s leaves 1 s.
        if (period > 0) a -= period * std::trunc(a / period);
        // Each dividing branch is reachable only with a positive fade. With fade 0.5 and stay 1, a
        // = 0.25 gives 0.5 rising, and a = 1.75 gives (2 - 1.75) / 0.5 = 0.5 falling. A period
        // shorter than 2 * fade + stay cuts the pulse off.
        if (a < fade)
            wave->SetAlpha(a / fade);
        else if (a < fade + stay)
            wave->SetAlpha(1);
        else if (a < 2 * fade + stay)
            wave->SetAlpha((2 * fade + stay - a) / fade);
        else
            wave->SetAlpha(0);
    }
}

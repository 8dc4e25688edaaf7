#include "gameplay/countdown/CSTimer.h"

#include <cmath>

#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "platform/core/Time.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Components::CTimer;

namespace Vornek::Quillmore::Systems {

CSTimer::CSTimer() = default;
CSTimer::~CSTimer() = default;

const Color CSTimer::NormalColor(0.11f, 0.64f, 0.84f, 1);
const Color CSTimer::LastSecondsColor(0.9f, 0.227f, 0.227f, 1);

Task<> CSTimer::OnSystemEnable() {
    _game = co_await Managers::ResolveAsync<MGame>();
    Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    _coreConfig = config ? Ref<CoreConfig>(config->Core()) : nullptr;
}

void CSTimer::OnComponentRegistered(CTimer& timer) {
    if (!_game) return;
    _game->IsTimeIsOver.SetValue(false);
    _timer = Ref<CTimer>(&timer);
    TimerColor(NormalColor, false);
    lockerForTimer = false;
    _game->StartTimer.Subscribe([this](float seconds) { Start(seconds); }).AddTo(_timerDisp);
    _game->StartTimer.Execute(_coreConfig ? _coreConfig->SecondsForTimer() : 0.0f);
}

void CSTimer::OnComponentUnregistered(CTimer&) {
    _timerDisp.Clear();
}

void CSTimer::TimerColor(Color colour, bool isRed) {
    if (!_timer) return;
    if (_timer->TimeTxt()) _timer->TimeTxt()->SetColor(colour);
    if (_timer->ClockBlueUi()) _timer->ClockBlueUi()->sceneObject()->SetActive(!isRed);
    if (_timer->ClockRedUi()) _timer->ClockRedUi()->sceneObject()->SetActive(isRed);
}

void CSTimer::SetTimerValue() {
    if (!_timer || !_timer->TimeTxt()) return;
    const int s = static_cast<int>(_secondsCount);
    const int m = s / 60, r = s % 60;
    _timer->TimeTxt()->SetText(text::Format(r > 9 ? "0{0}:{1}" : "0{0}:0{1}", m, r));
}

void CSTimer::Start(float seconds) {
    _timerDisp.Clear();
    if (!_timer) return;
    if (!(seconds > 0)) {
        VxLog::LogError(text::Format("[CSTimer] The round's countdown is {0} s; the round cannot end in time", seconds),
                        DebugColor::Gray);
        _secondsCount = 0;
        SetTimerValue();
        return;
    }
    _secondsCount = seconds;
    rx::EveryUpdate().Subscribe([this](int64_t) { Tick(); }).AddTo(_timerDisp);
}

void CSTimer::Tick() {
    _secondsCount -= Time::deltaTime();
    SetTimerValue();
    if (_secondsCount < 10 && !lockerForTimer) {
        TimerColor(LastSecondsColor, true);
        if (_timer && _timer->ParentText()) {
            Transform& pulse = _timer->ParentText()->transform();
            const Vector3 base = pulse.localScale();
            Sequence sequence = Tweens::NewSequence();
            sequence.Append(Tweens::Scale(pulse, base + Vector3(0.1f, 0.1f, 0.1f), 0.2f).SetEase(Ease::Linear))
                .Append(Tweens::Scale(pulse, base, 0.8f).SetEase(Ease::Linear));
            sequence.SetLoops(10).SetTarget(pulse);
        }
        lockerForTimer = true;
    }
    if (_secondsCount < 1) {
        _game->TimeIsOver.Execute();
        _game->IsTimeIsOver.SetValue(true);
        if (_timer) {
            Ref<MGame> game = _game;
            rx::Timer(3.0)
                .Subscribe([game](int64_t) {
                    if (game) game->GameEndConditionReached.Execute(true);
                })
                .AddTo(_timer->LifetimeDisposables);
        }
        _timerDisp.Clear();
    }
}

}  // namespace Vornek::Quillmore::Systems

#pragma once
// CSTimer: the round countdown, a component system over CTimer (created automatically). A timer
// display that registers clears MGame::IsTimeIsOver, turns blue and executes MGame::StartTimer with
// CoreConfig::SecondsForTimer; StartTimer(seconds) (once per registration) counts down each frame in
// scaled time, writing "0{m}:{s}" ("0{m}:0{s}" below 10 s of the minute) from the whole seconds left.
// Below 10 s the display turns red and pulses (0.2 s up by 0.1, 0.8 s back, ten times); below 1 s it
// executes MGame::TimeIsOver, sets IsTimeIsOver and, 3 s later (while the display's component is
// enabled), executes MGame::GameEndConditionReached with victory. A display that unregisters stops the
// count.
//
// Decision: a countdown of 0 seconds or less (or not a number) starts no count: the error
// "[CSTimer] The round's countdown is {0} s; the round cannot end in time" is logged and the display
// shows 00:00; nothing is raised.
#include "architecture/ecs/OnComponentSystem.h"
#include "gameplay/countdown/CTimer.h"
#include "platform/math/Math.h"
#include "platform/rx/Disposable.h"

class MGame;
class CoreConfig;

namespace Vornek::Quillmore::Systems {

class CSTimer : public Tessaly::Core::OnComponentSystem<Vornek::Quillmore::Components::CTimer> {
public:
    CSTimer();
    ~CSTimer() override;

    using CTimer = Vornek::Quillmore::Components::CTimer;

    static const platform::Color NormalColor;
    static const platform::Color LastSecondsColor;

    void TimerColor(platform::Color colour, bool isRed);
    void SetTimerValue();
    float SecondsLeft() const { return _secondsCount; }

protected:
    platform::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CTimer& timer) override;
    void OnComponentUnregistered(CTimer& timer) override;

private:
    void Start(float seconds);
    void Tick();

    platform::Ref<CTimer> _timer;
    platform::Ref<MGame> _game;
    platform::Ref<CoreConfig> _coreConfig;
    float _secondsCount = 0;
    platform::rx::CompositeDisposable _timerDisp;
    bool lockerForTimer = false;
};

}  // namespace Vornek::Quillmore::Systems

/*
 * Counts the round's DNA and food percentage up on two texts and a shadow, then unlocks the way
 * back to the lobby. Init locks the button and takes the percentage before it starts the counters.
 * The tweens only paint text: the end of filling comes from a separate timer, so it is raised even
 * when the texts are missing.
 */
#include "app_template/screens/GameEndScreen.h"

#include <algorithm>
#include <cmath>

#include "app_template/app_core/M.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "app_template/screens/SpecialButton.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiStreams.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

GameEndScreen::GameEndScreen() {
    // The first handler of the open event notes that the open animation has ended.
    OnOpen.Add(Delegate<void()>("GameEndScreen", "MarkOpened", [this] { _opened = true; }));
}

GameEndScreen::~GameEndScreen() = default;

void GameEndScreen::AnimateOpen() {
    // Cleared before the base call, so that if the base raised OnOpen at once, the true set by
    // MarkOpened would stand.
    _opened = false;
    GuiController::AnimateOpen();
}

void GameEndScreen::AnimateClose() {
    _opened = false;
    GuiController::AnimateClose();
}

Task<> GameEndScreen::Init() {
    co_await GuiController::Init();
    _filled = false;
    if (_continueButton) _continueButton->SetInteractable(false);

    MGame* game = M::Game.get();
    const int percent = game ? TakePercentTarget() : 0;
    StartCounters(game ? game->CollectedDnaOnLvl.Value() : 0, percent);

    // Fires 1.0 + 0.1 = 1.1 s after this point. It is set up before the button check below, so a
    // missing button does not hold back the completion event.
    rx::Timer(CountersFillingTime + DelayBeforeFillCompleteEvent, rx::TimerClock::Unscaled)
        .Subscribe([this](int64_t) { RaiseFillCompleted(); })
        .AddTo(LifetimeDisposables());

    if (!_continueButton) {
        VxLog::LogError("[GameEndScreen] _continueButton is not set; the screen cannot lead back to the lobby");
        co_return;
    }
    // The first click; a button destroyed before it (the game quitting) ends the stream quietly.
    ui::OnClickAsObservable(*_continueButton)
        .Take(1)
        .Subscribe([this] { ContinueButtonOnClick().Forget(); })
        .AddTo(ButtonBindings());
}

// Needs M::Game to be set, which Init checks first. With offset 15, a food fraction of 2 and a
// divisor of 8 it gives 15 + 2 / 8 x 100 = 40. A second call finds the fraction at 0 and gives the
// offset alone.
int GameEndScreen::TakePercentTarget() {
    MGame& game = *M::Game;
    if (game.DnaOnLvl.Value() == 0) return 0;
    const int divisor = M::Config && M::Config->Core() ? M::Config->Core()->MaxBarIterationInOnePlaySession() : 0;
    float food = 0;
    if (divisor > 0) {
        food = game.CurrrentPercentFoodAtLevel.Value() / static_cast<float>(divisor) * 100.0f;
    } else {
        VxLog::LogError(text::Format(
            "[GameEndScreen] CoreConfig.MaxBarIterationInOnePlaySession is {0}; the food percentage counts only "
            "the offset",
            divisor));
    }
    const float sum = _percentOffset + food;
    double percent = std::nearbyint(static_cast<double>(sum));
    game.CurrrentPercentFoodAtLevel.SetValue(0);
    double upper = _maxPercent;
    if (upper < 0) {
        VxLog::LogError(
            text::Format("[GameEndScreen] _maxPercent is {0}; the percentage is bounded at 0", _maxPercent));
        // std::clamp needs its lower bound not to exceed the upper one, so a negative maximum is
        // raised to 0 first.
        upper = 0;
    }
    percent = std::clamp(percent, 0.0, upper);
    return static_cast<int>(percent);
}

void GameEndScreen::StartCounters(int dna, int percent) {
    if (!_dnaCountTxt || !_dnaCountTxtShadow || !_percentTxt) {
        VxLog::LogError("[GameEndScreen] the DNA and percentage texts are not set; the counters do not run");
        return;
    }
    _dnaCountTxt->SetText("+0");
    _dnaCountTxtShadow->SetText("+0");
    _percentTxt->SetText("0%");
    Ref<GameEndScreen> self(this);
    // The value is shared because the getter, setter and update callbacks go on using it after
    // this method has returned.
    auto dnaValue = std::make_shared<int>(0);
    Tweens::To([dnaValue] { return *dnaValue; }, [dnaValue](int v) { *dnaValue = v; }, dna, CountersFillingTime)
        .SetEase(Ease::InOutFlash)
        .SetTarget(self)
        .OnUpdate([self, dnaValue] {
            const std::string shown = text::Format("+{0}", *dnaValue);
            if (self->_dnaCountTxt) self->_dnaCountTxt->SetText(shown);
            if (self->_dnaCountTxtShadow) self->_dnaCountTxtShadow->SetText(shown);
        });
    // Tweened as a double and rounded at display, so 39.6 already reads 40%.
    auto percentValue = std::make_shared<double>(0);
    Tweens::To([percentValue] { return *percentValue; }, [percentValue](double v) { *percentValue = v; },
               static_cast<double>(percent), CountersFillingTime)
        .SetEase(Ease::InOutFlash)
        .SetTarget(self)
        .OnUpdate([self, percentValue] {
            if (self->_percentTxt)
                self->_percentTxt->SetText(text::Format("{0}%", static_cast<long long>(std::nearbyint(*percentValue))));
        });
}

void GameEndScreen::RaiseFillCompleted() {
    // Lets the event through once per Init, which sets the flag back.
    if (_filled) return;
    _filled = true;
    // The button is unlocked before the event, so handlers find it already interactable.
    if (_continueButton) _continueButton->SetInteractable(true);
    OnProgressFillCompleted.Invoke();
}

Task<> GameEndScreen::ContinueButtonOnClick() {
    if (!M::Game) co_return;
    co_await M::Game->OpenLobby(false, true);
}

void GameEndScreen::ReleaseRuntimeReferences() {
    OnProgressFillCompleted.Clear();
    // This also removes the MarkOpened handler added in the constructor, so _opened is no longer
    // set by a later open.
    OnOpen.Clear();
}

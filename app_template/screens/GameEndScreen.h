#pragma once
// GameEndScreen: the end-of-round screen. At every showing it counts the round's DNA ("+{0}", on the
// text and its shadow) and a food percentage ("{0}%") up from 0 over CountersFillingTime with the
// in-out flash ease, raises OnProgressFillCompleted CountersFillingTime + DelayBeforeFillCompleteEvent
// seconds of real time after its Init (the round flow then loads the next level behind it), and takes
// the player back to the lobby with the first click of its continue button.
//
// The percentage: when the level had DNA to eat (MGame::DnaOnLvl not 0), _percentOffset + the round's
// food fraction / CoreConfig::MaxBarIterationInOnePlaySession x 100 (summed in single precision,
// rounded half to even), clamped to 0.._maxPercent and truncated; the food fraction is consumed (set
// to 0). Without DNA in the level it is 0 and the fraction is left alone.
//
// Decisions (each logs an error through VxLog and goes on, so the next level always loads):
// - A bar divisor that is not positive counts no food: the percentage is the offset.
// - A negative _maxPercent bounds the percentage at 0.
// - The continue button takes clicks only once the counters have filled (it is not interactable
//   until OnProgressFillCompleted), so the lobby never opens before the next level has begun to load.
// - Missing texts skip the counters; a missing continue button leaves nothing to bind.
// - The continue button's first click is taken with Take(1): the button destroyed before it (the game
//   quitting) ends the binding without the error line of First.
// IsOpened tells whether the open animation of the current showing has ended, so that a hook attached
// after the show can tell that it came too late for the open event.
#include "platform/core/Delegate.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui_kit/screens/GuiController.h"

class SpecialButton;
class MGame;
class MConfig;

class GameEndScreen : public GuiController {
public:
    static constexpr float CountersFillingTime = 1.0f;
    static constexpr float DelayBeforeFillCompleteEvent = 0.1f;

    GameEndScreen();
    ~GameEndScreen() override;

    platform::Event<void()> OnProgressFillCompleted;

    bool IsOpened() const { return _opened; }
    // The food percentage a showing counts to (consumes the food fraction as Init does).
    int TakePercentTarget();

    platform::Task<> ContinueButtonOnClick();

    void AnimateOpen() override;
    void AnimateClose() override;

    // Lets go of the managers; the field table calls it once the screen is destroyed.
    void ReleaseRuntimeReferences();

    // Editor-set.
    float _percentOffset = 15;
    float _percentMultiplier = 0;
    float _maxPercent = 100;
    platform::Ref<platform::ui::Text> _percentTxt;
    platform::Ref<platform::ui::Text> _dnaCountTxtShadow;
    platform::Ref<platform::ui::Text> _dnaCountTxt;
    platform::Ref<SpecialButton> _continueButton;

protected:
    platform::Task<> Init() override;

private:
    void StartCounters(int dna, int percent);
    void RaiseFillCompleted();

    bool _opened = false;
    bool _filled = false;
};

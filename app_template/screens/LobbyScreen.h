#pragma once
// LobbyScreen: the screen between rounds. Its play button starts a round (the first click, or with
// CoreConfig's StartOnHold the first press, which counts even while the button is not interactable);
// its DNA bar shows the progress towards the next form step (the current and the next form's icons,
// a tablet riding along the bar with "{0}%" of the fill, truncated). When the last round brought DNA
// (MGame::CollectedDnaOnLvl > 0) it shows "+{0}" and plays the reward effect: the DNA icons burst out,
// fly into the bar one by one, each arrival raising the fill by an equal share over 0.1 s; a full bar
// levels up (the step's DNA is taken from CollectedDna, the step advances, wrapping from 7 to 0, and
// MGame::TheBarWasUpgrade is raised) and the surplus fills the next step. The play button becomes
// interactable 2 s after the last icon has arrived. With a form above 0 the play button appears 2 s
// after the screen.
//
// Decisions (each a fault of the plain reading, mended):
// - The fill before the reward is measured against the bar's own step (DnaBarDinoLvl), like every
//   other fill, not against the egg index.
// - The level-up check runs when the arrival's fill has ended, and a reward effect levels up at most
//   once, so a bar that was already full cannot take the step's DNA again and again.
// - A missing or non-positive threshold ends the effect (or the fill) with an error line
//   ("[LobbyScreen] ..."), and the play button becomes interactable; with no icons to fly the reward
//   fills the bar in one step.
// - Every tween and delayed call of the effect belongs to the showing: closing the screen (a round
//   started during the effect) cancels them, so nothing of the lobby writes to the round. The reward
//   indicator is shown at full alpha whenever a reward is shown.
// - Without an overflow the effect fills the bar up to CollectedDna / the step's need (the plain
//   R / need from a start the bar clamps at empty would fill it after the regions wrapped round and
//   cleared the total, and the level-up would take the need from a total of 0, leaving it negative).
// - The play button's first click (or press) is taken with Take(1): the button destroyed before it
//   (the game quitting in the lobby) ends the binding without the error line of First.
#include <vector>

#include "app_template/configs/Regions.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/screens/GuiController.h"

class SpecialButton;
class MData;
class MGame;
class MConfig;
namespace Quillmore::Configs {
class DnaConfig;
class IconsConfig;
}  // namespace Quillmore::Configs
namespace Vornek::Quillmore::Components {
class CDNABar;
}

class LobbyScreen : public GuiController {
public:
    using Regions = Vornek::Quillmore::Enums::Regions;

    LobbyScreen();
    ~LobbyScreen() override;

    // Hides the play button and cancels its pending timer and the reward effect.
    void Dispose() override;
    // The current form's icon (active look) and the next one's (disabled look), indices mod 8.
    void FillDinoImage(int form);
    void ChangeDnaRewardVisibility(bool visible);
    // The tablet's x follows the fill between the start and finish positions.
    void SetDNACounterPosition();
    // Tweens the fill (the running fill tween is stopped) and the tablet to `value` over `duration`.
    void FillProgressBar(float value, float duration);
    void StartFx();

    // The DNA count the bar has last been tweened to; no text shows it.
    platform::rx::ReactiveProperty<int> _DNALastCounter{0};

    // Lets go of the managers and configurations; the field table calls it once the screen is destroyed.
    void ReleaseRuntimeReferences();

    // Editor-set.
    platform::Ref<SpecialButton> _playBtn;
    platform::Ref<platform::ui::Image> _dnaImage;
    platform::Ref<platform::ui::Text> _dnaCountTxt;
    platform::Ref<platform::ui::Image> _currentDinoImage;
    platform::Ref<platform::ui::Image> _nextDinoImage;
    platform::Ref<platform::ui::Image> _dnaFillImg;
    platform::Ref<Vornek::Quillmore::Components::CDNABar> _dnaBarObj;
    platform::Ref<platform::ui::RectTransform> _dnaCounterTablet;
    platform::Ref<platform::ui::Text> _dnaCounterTextTablet;
    std::vector<platform::Ref<platform::Transform>> _dnaImages;
    float _blastRadius = 0;
    float _timeIncrease = 0;
    float _fxDuration = 0;
    float _tabletStartPositionX = 0;
    float _tabletFinishPositionX = 0;

protected:
    void OnCreated() override;
    platform::Task<> Init() override;

private:
    platform::Task<> ResolveManagers();
    platform::Task<> StartRound();
    bool HasReferences() const;
    // The DNA needed for `step` of the region's table, or false (with an error line) when there is none.
    bool Threshold(Regions region, int step, int& value) const;
    void FillProgressBar(float value, float duration, std::function<void()> onFilled);
    void FlyIcon(size_t index, float F0, float step, float surplus, int target);
    void Arrive(size_t index, float F0, float step, float surplus, int target);
    void LevelUpCheck(float surplus, int target);
    // A delayed call on real time that belongs to this showing.
    void After(float seconds, std::function<void()> action);
    void CancelEffect();

    platform::Tween _progressBarTween;
    platform::Tween _dNACounterTween;
    platform::Tween _counterTween;
    platform::Ref<Quillmore::Configs::DnaConfig> _dnaConfig;
    platform::Ref<Quillmore::Configs::IconsConfig> _iconsConfig;
    platform::Ref<MData> _data;
    platform::Ref<MGame> _game;
    platform::Ref<MConfig> _cfg;
    platform::rx::CompositeDisposable _playBtnDisposable;
    size_t _arrived = 0;
    bool _leveledUp = false;
};

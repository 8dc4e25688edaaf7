/*
 * Shows the DNA bar of the lobby and plays the reward of the last round. Init stops any running
 * effect, binds the play button, draws the bar as it stood before the reward and calls StartFx.
 * Each icon then goes through FlyIcon and Arrive, which raises the bar by one share through
 * FillProgressBar, and the end of a fill calls LevelUpCheck to move the stored step on. The stored
 * total is taken to include the reward already. The bar tweens and delayed calls have the screen
 * as target, so CancelEffect can end them together.
 */
#include "app_template/screens/LobbyScreen.h"

#include <cmath>

#include "app_template/app_core/M.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/SpecialButton.h"
#include "architecture/Managers.h"
#include "gameplay/dna/CDNABar.h"
#include "gameplay/dna/DnaConfig.h"
#include "gameplay/dna/IconsConfig.h"
#include "platform/core/Random.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiStreams.h"
#include "utilities/logger/VxLog.h"

using namespace platform;
using Vornek::Quillmore::Enums::RegionName;

namespace {

// Steps run from 0 to 7; after 7 the bar goes back to step 0 and takes its need from the current
// region.
constexpr int kLastBarStep = 7;

// The tolerance grows with the values: near 1 it is about one millionth, enough for a bar filled
// by adding float shares. The tiny second term keeps it above zero when both values are 0.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * 1.17549435e-38f);
}

void SetAlpha(ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

}  // namespace

LobbyScreen::LobbyScreen() = default;
LobbyScreen::~LobbyScreen() = default;

void LobbyScreen::OnCreated() {
    GuiController::OnCreated();
    ResolveManagers().Forget();
}

Task<> LobbyScreen::ResolveManagers() {
    _cfg = co_await Managers::ResolveAsync<MConfig>();
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    if (_cfg) {
        _dnaConfig = _cfg->DnaConfig();
        _iconsConfig = _cfg->IconsConfig();
    }
}

// Gathers the names of the missing references, so that one error line lists them together, as in
// "_playBtn, _dnaImage".
bool LobbyScreen::HasReferences() const {
    std::string missing;
    auto need = [&missing](bool present, const char* name) {
        if (!present) missing += missing.empty() ? name : std::string(", ") + name;
    };
    need(static_cast<bool>(_playBtn), "_playBtn");
    need(static_cast<bool>(_dnaImage), "_dnaImage");
    need(static_cast<bool>(_dnaCountTxt), "_dnaCountTxt");
    need(static_cast<bool>(_currentDinoImage), "_currentDinoImage");
    need(static_cast<bool>(_nextDinoImage), "_nextDinoImage");
    need(static_cast<bool>(_dnaFillImg), "_dnaFillImg");
    need(static_cast<bool>(_dnaBarObj), "_dnaBarObj");
    need(static_cast<bool>(_dnaCounterTablet), "_dnaCounterTablet");
    need(static_cast<bool>(_dnaCounterTextTablet), "_dnaCounterTextTablet");
    if (missing.empty()) return true;
    VxLog::LogError("[LobbyScreen] Not set: " + missing + "; the lobby cannot show");
    return false;
}

Task<> LobbyScreen::Init() {
    co_await GuiController::Init();
    // OnCreated starts the resolve without waiting for it, so an early Init may find managers
    // still unset and waits for a resolve of its own.
    if (!_game || !_data || !_cfg) co_await ResolveManagers();
    if (!_game || !_data || !_cfg || !HasReferences()) co_return;
    // Comes before the bar is drawn, since a tween left from an earlier showing would overwrite
    // the new fill.
    CancelEffect();

    // 2. A form above 0 brings the play button back only after 2 s.
    if (_game->PlayerDinoLvlInGame.Value() != 0) _playBtn->sceneObject()->SetActive(false);
    // Drops a timer left from an earlier showing. The new one starts for form 0 too, because
    // Dispose leaves the button inactive and a reused screen needs it back.
    _playBtnDisposable.Clear();
    rx::Timer(2.0)
        .Subscribe([this](int64_t) {
            if (_playBtn) _playBtn->sceneObject()->SetActive(true);
            _playBtnDisposable.Clear();
        })
        .AddTo(_playBtnDisposable);

    // 4. The tablet's percentage follows the fill every frame.
    Ref<ui::Image> fill = _dnaFillImg;
    rx::ObserveEveryValueChanged([fill] { return fill ? fill->fillAmount() : 0.0f; })
        .Subscribe([this](float value) {
            // The cast drops the fraction, so a fill of 0.757 reads 75%.
            if (_dnaCounterTextTablet)
                _dnaCounterTextTablet->SetText(text::Format("{0}%", static_cast<int>(value * 100)));
        })
        .AddTo(_dnaBarObj->LifetimeDisposables);

    // 5. The start of a round: the first click, or the first press in the hold mode. The button's
    // streams end when it is destroyed (at quit): a button gone before its first click starts nothing
    // and is no error, hence Take(1) rather than First.
    const CoreConfig* core = _cfg->Core();
    if (core && core->GameStart() == GameStart::StartOnHold) {
        ui::OnPointerDownAsObservable(*_playBtn->sceneObject())
            .Take(1)
            .Subscribe([this](const ui::PointerEventData&) { StartRound().Forget(); })
            .AddTo(ButtonBindings());
    } else {
        ui::OnClickAsObservable(*_playBtn).Take(1).Subscribe([this] { StartRound().Forget(); }).AddTo(ButtonBindings());
    }

    // 6. The bar and its icons.
    _dnaBarObj->sceneObject()->SetActive(true);
    // Shows the forms from before the reward; LevelUpCheck draws the new ones once the bar is
    // full.
    FillDinoImage(_data->PreviousEggIndex());

    const int collected = _data->CollectedDna.Value();
    const int reward = _game->CollectedDnaOnLvl.Value();
    const int step = _data->DnaBarDinoLvl.Value();
    int threshold = 0;
    if (reward <= 0) {
        // 7. No reward: the bar as it stands.
        ChangeDnaRewardVisibility(false);
        _DNALastCounter.SetValue(collected);
        // Unlocked before the threshold is looked up, so a faulty DNA table cannot keep the player
        // in the lobby.
        _playBtn->SetInteractable(true);
        if (!Threshold(_data->RegionInPreviousRound(), step, threshold)) co_return;
        _dnaFillImg->SetFillAmount(static_cast<float>(collected) / static_cast<float>(threshold));
        SetDNACounterPosition();
        co_return;
    }
    // 8. A reward: the bar before it, then the effect.
    ChangeDnaRewardVisibility(true);
    _dnaCountTxt->SetText(text::Format("+{0}", reward));
    if (!Threshold(_data->RegionInPreviousRound(), step, threshold)) {
        _playBtn->SetInteractable(true);
        _game->CollectedDnaOnLvl.SetValue(0);
        co_return;
    }
    // With 130 stored, a reward of 50 and a need of 100, the bar starts at (130 - 50) / 100 = 0.8.
    _dnaFillImg->SetFillAmount(static_cast<float>(collected - reward) / static_cast<float>(threshold));
    SetDNACounterPosition();
    // Locked before StartFx, because StartFx unlocks the button itself when it cannot find a need.
    _playBtn->SetInteractable(false);
    StartFx();
    // The reward is used up here, so a showing without a new one takes the plain path above.
    _game->CollectedDnaOnLvl.SetValue(0);
}

Task<> LobbyScreen::StartRound() {
    if (!_game) co_return;
    // The tools event waits until LaunchRound has finished.
    co_await _game->LaunchRound();
    if (M::Tools) M::Tools->StartRoundAfterTapPlayButton.Execute();
}

void LobbyScreen::Dispose() {
    GuiController::Dispose();
    if (_playBtn && _playBtn->IsAlive()) _playBtn->sceneObject()->SetActive(false);
    _playBtnDisposable.Clear();
    CancelEffect();
}

// Ends the screen's tweens and delayed calls by target, then those of each icon, which are not
// targeted at the screen. The icons go back to their local zero, where the next burst begins.
void LobbyScreen::CancelEffect() {
    Tweens::Kill(*this);
    _progressBarTween = {};
    _dNACounterTween = {};
    _counterTween = {};
    for (const Ref<Transform>& icon : _dnaImages) {
        if (!icon) continue;
        Tweens::Kill(*icon);
        icon->sceneObject()->SetActive(false);
        icon->SetLocalPosition(Vector3::zero());
    }
}

// Finds the DNA need of one step, logging the reason when there is none. A true result promises a
// value above 0, which callers divide by. On false the value must not be used: it may be untouched
// or hold the rejected need.
bool LobbyScreen::Threshold(Regions region, int step, int& value) const {
    if (!_dnaConfig) {
        VxLog::LogError("[LobbyScreen] DnaConfig is not stated; the DNA bar cannot be measured");
        return false;
    }
    auto entry = _dnaConfig->dnaForEvolution.find(region);
    if (entry == _dnaConfig->dnaForEvolution.end()) {
        VxLog::LogError(
            text::Format("[LobbyScreen] DnaConfig has no DNA table for the region {0}", RegionName(region)));
        return false;
    }
    const std::vector<int>& needs = entry->second.dNAs;
    if (step < 0 || step >= static_cast<int>(needs.size())) {
        VxLog::LogError(text::Format("[LobbyScreen] DnaConfig has no need for step {0} of {1} ({2} entries)", step,
                                     RegionName(region), needs.size()));
        return false;
    }
    value = needs[static_cast<size_t>(step)];
    if (value <= 0) {
        VxLog::LogError(text::Format("[LobbyScreen] The DNA need of step {0} of {1} is {2}; it must be positive", step,
                                     RegionName(region), value));
        return false;
    }
    return true;
}

void LobbyScreen::FillDinoImage(int form) {
    if (!_iconsConfig || !_currentDinoImage || !_nextDinoImage) return;
    // In C++ the remainder keeps the sign, so 8 is added and the remainder taken again: -1 becomes
    // 7. For form 7 the next image is that of form 0.
    _currentDinoImage->SetSprite(_iconsConfig->GetActiveDinoSpriteByIndex(((form % 8) + 8) % 8));
    _nextDinoImage->SetSprite(_iconsConfig->GetDisabledDinoSpriteByIndex((((form + 1) % 8) + 8) % 8));
}

void LobbyScreen::ChangeDnaRewardVisibility(bool visible) {
    for (ui::Graphic* graphic :
         {static_cast<ui::Graphic*>(_dnaImage.get()), static_cast<ui::Graphic*>(_dnaCountTxt.get())}) {
        if (!graphic) continue;
        // A fade left from an earlier StartFx would go on pulling the alpha to 0. A finished one
        // leaves it at 0, hence the reset to 1 before showing.
        Tweens::Kill(*graphic);
        if (visible) SetAlpha(graphic, 1);
        graphic->sceneObject()->SetActive(visible);
    }
}

// Moves the tablet along x in step with the fill: from -200 to 200, a fill of 0.25 puts it at
// -100. Its y is kept.
void LobbyScreen::SetDNACounterPosition() {
    if (!_dnaCounterTablet || !_dnaFillImg) return;
    Vector2 position = _dnaCounterTablet->anchoredPosition();
    position.x = _tabletStartPositionX + (_tabletFinishPositionX - _tabletStartPositionX) * _dnaFillImg->fillAmount();
    _dnaCounterTablet->SetAnchoredPosition(position);
}

void LobbyScreen::FillProgressBar(float value, float duration) {
    FillProgressBar(value, duration, {});
}

// Moves the fill, the tablet and the DNA counter together. Each earlier tween is ended first, so
// that two never write the same value. The callback is tied to the fill tween alone.
void LobbyScreen::FillProgressBar(float value, float duration, std::function<void()> onFilled) {
    if (!_dnaFillImg || !_dnaCounterTablet) return;
    Ref<LobbyScreen> self(this);
    Ref<ui::Image> fill = _dnaFillImg;
    _progressBarTween.Kill(false);
    _progressBarTween =
        Tweens::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, value, duration)
            .SetTarget(self);
    if (onFilled) _progressBarTween.OnComplete(std::move(onFilled));

    Ref<ui::RectTransform> tablet = _dnaCounterTablet;
    _dNACounterTween.Kill(false);
    // Aims at the place that SetDNACounterPosition would give for the final value, because the
    // fill is still on its way there.
    const Vector2 end(_tabletStartPositionX + (_tabletFinishPositionX - _tabletStartPositionX) * value,
                      tablet->anchoredPosition().y);
    _dNACounterTween = Tweens::To([tablet] { return tablet->anchoredPosition(); },
                                  [tablet](Vector2 v) { tablet->SetAnchoredPosition(v); }, end, duration)
                           .SetTarget(self);

    if (!_data) return;
    _counterTween.Kill(false);
    // Runs to the stored total in a fixed 0.3 s, whatever the fill's duration. After a level-up
    // that total is already reduced, so the counter runs down.
    _counterTween = Tweens::To([self] { return self->_DNALastCounter.Value(); },
                               [self](int v) { self->_DNALastCounter.SetValue(v); }, _data->CollectedDna.Value(), 0.3f)
                        .SetTarget(self);
}

// The screen is the target, so CancelEffect also drops calls still waiting; their actions hold a
// plain pointer to the screen.
void LobbyScreen::After(float seconds, std::function<void()> action) {
    Tweens::DelayedCall(seconds, std::move(action), true).SetTarget(Ref<LobbyScreen>(this));
}

void LobbyScreen::StartFx() {
    if (!_data || !_game || !_dnaFillImg) return;
    const float F0 = _dnaFillImg->fillAmount();
    const int collected = _data->CollectedDna.Value();
    const int barStep = _data->DnaBarDinoLvl.Value();
    const float D = _fxDuration;
    const float I = _timeIncrease;
    _arrived = 0;
    _leveledUp = false;

    int target = 0;
    if (!Threshold(_data->RegionInPreviousRound(), barStep, target)) {
        if (_playBtn) _playBtn->SetInteractable(true);
        return;
    }
    float surplus = 0;
    float gain = 0;
    // A total equal to the need takes the other branch, where the gain also fills the bar and the
    // surplus stays 0.
    if (collected > target) {
        int next = 0;
        // Past the last step the surplus is measured against step 0 of the current region, which
        // may differ from the region of the previous round.
        const bool found = barStep + 1 > kLastBarStep ? Threshold(_data->CurrentRegion(), 0, next)
                                                      : Threshold(_data->RegionInPreviousRound(), barStep + 1, next);
        if (!found) {
            if (_playBtn) _playBtn->SetInteractable(true);
            return;
        }
        surplus = static_cast<float>(collected - target) / static_cast<float>(next);
        gain = 1 - F0;
    } else {
        // Up to the stored total's share of the step: R / t from an unclamped start, and no more when
        // the bar could not show the start below empty (the regions wrapped round and cleared the
        // total), so that a full bar never takes a step's DNA the total does not hold.
        gain = static_cast<float>(collected) / static_cast<float>(target) - F0;
    }

    const size_t count = _dnaImages.size();
    // The reward picture and text start to fade once the longest burst should be over: with D 0.5,
    // I 0.1 and five icons, after 1 s. The fade is targeted at the graphic, so
    // ChangeDnaRewardVisibility can stop it.
    After(D + I * static_cast<float>(count), [this, D] {
        for (ui::Graphic* graphic :
             {static_cast<ui::Graphic*>(_dnaImage.get()), static_cast<ui::Graphic*>(_dnaCountTxt.get())}) {
            if (!graphic) continue;
            Ref<ui::Graphic> g(graphic);
            Tweens::To([g] { return g->color().a; }, [g](float a) { SetAlpha(g.get(), a); }, 0.0f, D).SetTarget(g);
        }
    });
    if (count == 0) {
        // Nothing to fly: the reward fills the bar in one step.
        FillProgressBar(F0 + gain, 0.1f, [this, surplus, target] { LevelUpCheck(surplus, target); });
        After(2.0f, [this] {
            if (_playBtn) _playBtn->SetInteractable(true);
        });
        return;
    }
    const float step = gain / static_cast<float>(count);
    for (size_t i = 0; i < count; ++i) FlyIcon(i, F0, step, surplus, target);
}

void LobbyScreen::FlyIcon(size_t index, float F0, float step, float surplus, int target) {
    const Ref<Transform>& icon = _dnaImages[index];
    if (!icon) {
        // An empty slot counts as arrived at once, so its share is added and the count can still
        // reach the last icon.
        Arrive(index, F0, step, surplus, target);
        return;
    }
    icon->sceneObject()->SetActive(true);
    // A random point in the unit disc, scaled by the blast radius, gives each icon its own burst
    // direction and distance.
    const Vector2 p = Random::insideUnitCircle();
    const Vector3 burst(p.x * _blastRadius, p.y * _blastRadius, 0);
    Ref<LobbyScreen> self(this);
    Ref<Transform> moving = icon;
    // Each icon bursts for _timeIncrease longer than the one before, which spreads the arrivals at
    // the bar.
    Tweens::LocalMove(*icon, burst, _fxDuration + _timeIncrease * static_cast<float>(index))
        .OnComplete([self, moving, index, F0, step, surplus, target] {
            if (!self->_dnaFillImg) return;
            Tweens::Move(*moving, self->_dnaFillImg->transform().position(), self->_fxDuration)
                .OnComplete(
                    [self, index, F0, step, surplus, target] { self->Arrive(index, F0, step, surplus, target); });
        });
}

void LobbyScreen::Arrive(size_t index, float F0, float step, float surplus, int target) {
    ++_arrived;
    const bool last = _arrived == _dnaImages.size();
    // The goal is counted from the starting fill, not the current one, so a fill cut short by the
    // next arrival loses nothing: from 0.8 with shares of 0.04, the third arrival aims at 0.92.
    FillProgressBar(F0 + step * static_cast<float>(_arrived), 0.1f,
                    [this, surplus, target] { LevelUpCheck(surplus, target); });
    // The last arrival, whichever icon it is, gives the play button back 2 s later, leaving time
    // for the level-up to play.
    if (last)
        After(2.0f, [this] {
            if (_playBtn) _playBtn->SetInteractable(true);
        });
    if (const Ref<Transform>& icon = _dnaImages[index]) {
        Tweens::Kill(*icon);
        icon->sceneObject()->SetActive(false);
        icon->SetLocalPosition(Vector3::zero());
    }
}

// Runs after each fill of the effect and goes on only when the bar is full. The flag lets it
// through once per effect, so the need is taken off the total a single time: 130 - 100 leaves 30.
void LobbyScreen::LevelUpCheck(float surplus, int target) {
    if (_leveledUp || !_dnaFillImg || !_data || !_game) return;
    if (!Approximately(1.0f, _dnaFillImg->fillAmount())) return;
    _leveledUp = true;
    _data->CollectedDna.SetValue(_data->CollectedDna.Value() - target);
    int next = _data->DnaBarDinoLvl.Value() + 1;
    if (next > kLastBarStep) next = 0;
    _data->DnaBarDinoLvl.SetValue(next);
    // From here the stored step is looked up in the current region's table, which matters when
    // step 7 has just gone back to 0.
    _data->SetRegionInPreviousRound(_data->CurrentRegion());
    _game->TheBarWasUpgrade.Execute();
    // Read after the upgrade event, so a form changed by its handlers is the one shown.
    FillDinoImage(_game->PlayerDinoLvlInGame.Value());
    // Empties the bar without a callback, so this fill does not lead back into LevelUpCheck.
    FillProgressBar(0, 0.05f);
    After(0.05f, [this, surplus] {
        if (surplus <= 0 || !_data) return;
        // At region level 0 the step is set to 0 and the surplus is not drawn, so the bar stays
        // empty.
        if (_data->CurrentRegionLevel() == 0) {
            _data->DnaBarDinoLvl.SetValue(0);
            return;
        }
        // Starts 0.1 s after the level-up, when the 0.05 s emptying should be over. It has no
        // callback either, so one effect moves the bar by at most one step.
        After(0.05f, [this, surplus] { FillProgressBar(surplus, 0.3f); });
    });
}

// Once these are empty, a late StartRound, StartFx or LevelUpCheck returns at its null check.
void LobbyScreen::ReleaseRuntimeReferences() {
    _dnaConfig = none;
    _iconsConfig = none;
    _data = none;
    _game = none;
    _cfg = none;
}

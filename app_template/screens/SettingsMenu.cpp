/*
 * Binds the settings panel's controls to the stored switches and the rate-us command for as long
 * as the component is enabled. OnEnable starts Bind, which waits for four managers and puts its
 * subscriptions into _lifetimeDisposables; OnDisable clears them. The counter _enables ties a
 * waiting Bind to the enable that started it, and _isInit keeps feedback silent until binding has
 * ended.
 */
#include "app_template/screens/SettingsMenu.h"

#include "app_template/managers/MData.h"
#include "app_template/managers/MRateUs.h"
#include "architecture/Managers.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "platform/ui/UiStreams.h"

using namespace platform;

namespace {
constexpr const char* kClick = "UIButtonClick";
}

SettingsMenu::SettingsMenu() = default;
SettingsMenu::~SettingsMenu() = default;

void SettingsMenu::OnEnable() {
    Bind(++_enables).Forget();
}

void SettingsMenu::OnDisable() {
    // Outdates a Bind that is still waiting: enabling makes the counter 1, disabling 2, so Bind(1)
    // resumes, sees 1 != 2 and stops. Enabling again starts Bind(3).
    ++_enables;
    _isInit = false;
    if (settingsMenu) settingsMenu->SetActive(false);
    _lifetimeDisposables.Clear();
}

Task<> SettingsMenu::Bind(uint64_t enable) {
    _lifetimeDisposables.Clear();
    _isInit = false;
    if (settingsMenu) settingsMenu->SetActive(false);
    // Bound before the first co_await, so the panel opens and closes while the managers are still
    // being resolved, and also when one of them is missing.
    if (settingsButton)
        ui::OnClickAsObservable(*settingsButton)
            .Subscribe([this] {
                if (settingsMenu) settingsMenu->SetActive(!settingsMenu->activeInHierarchy());
            })
            .AddTo(_lifetimeDisposables);

    Ref<MData> data = co_await Managers::ResolveAsync<MData>();
    Ref<MVibrations> vibrations = co_await Managers::ResolveAsync<MVibrations>();
    Ref<MSound> sound = co_await Managers::ResolveAsync<MSound>();
    Ref<MRateUs> rateUs = co_await Managers::ResolveAsync<MRateUs>();
    if (enable != _enables || !data || !vibrations || !sound || !rateUs) co_return;
    _vibrations = vibrations;
    _sound = sound;

    // The stored switches reach the toggles first, so the toggles' own values below are the stored ones.
    if (soundToggle)
        data->SoundEnabled.Subscribe([this](bool on) { soundToggle->SetIsOn(on); }).AddTo(_lifetimeDisposables);
    if (vibroToggle)
        data->VibrationEnabled.Subscribe([this](bool on) { vibroToggle->SetIsOn(on); }).AddTo(_lifetimeDisposables);
    if (soundToggle)
        ui::OnValueChangedAsObservable(*soundToggle)
            .Subscribe([this, data](bool on) {
                data->SoundEnabled.SetValue(on);
                if (_isInit) PlayFeedback();
            })
            .AddTo(_lifetimeDisposables);
    if (vibroToggle)
        ui::OnValueChangedAsObservable(*vibroToggle)
            .Subscribe([this, data](bool on) {
                data->VibrationEnabled.SetValue(on);
                if (_isInit) PlayFeedback();
            })
            .AddTo(_lifetimeDisposables);
    if (rateUsButton)
        ui::OnClickAsObservable(*rateUsButton)
            .Subscribe([this, rateUs] {
                // Closes the panel before the command runs, so the dialog is not requested with
                // the drop-down still open.
                if (settingsMenu) settingsMenu->SetActive(false);
                rateUs->RateUs.Execute();
                if (_isInit) PlayFeedback();
            })
            .AddTo(_lifetimeDisposables);
    // Must stay last: values delivered by the subscriptions above still find it false and play
    // nothing.
    _isInit = true;
}

void SettingsMenu::PlayFeedback() const {
    if (_vibrations) _vibrations->PlayVibration(kClick);
    if (_sound) _sound->PlaySound(kClick);
}

#pragma once
// SettingsMenu: the drop-down settings panel of the top panel, a plain component on a GUI object. Its
// button opens and closes the panel; the sound and vibration toggles show and set the persisted
// switches (MData::SoundEnabled, MData::VibrationEnabled), each stored value reaching its toggle
// before the toggle's value is written back, so enabling the panel never overwrites a stored switch;
// the rate button closes the panel and asks MRateUs for the dialog. A toggle change or a rate press
// plays the haptic preset and the sound "UIButtonClick" (through the switches, so a switch just turned
// off is already silent); the values delivered while binding play nothing. Every enable binds anew
// with the drop-down closed, and disabling drops the bindings.
//
// Decision: an enable whose managers arrive only after the panel was disabled again binds nothing
// (the flow belongs to that one enable).
#include <cstdint>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

class MData;
class MVibrations;
class MSound;
class MRateUs;

class SettingsMenu : public platform::Behaviour {
public:
    SettingsMenu();
    ~SettingsMenu() override;

    bool IsInit() const { return _isInit; }

    void OnEnable() override;
    void OnDisable() override;

    // Editor-set.
    platform::Ref<platform::ui::Button> settingsButton;
    platform::Ref<platform::SceneObject> settingsMenu;
    platform::Ref<platform::ui::Toggle> soundToggle;
    platform::Ref<platform::ui::Toggle> vibroToggle;
    platform::Ref<platform::ui::Button> rateUsButton;

private:
    platform::Task<> Bind(uint64_t enable);
    void PlayFeedback() const;

    bool _isInit = false;
    platform::rx::CompositeDisposable _lifetimeDisposables;
    uint64_t _enables = 0;
    platform::Ref<MVibrations> _vibrations;
    platform::Ref<MSound> _sound;
};

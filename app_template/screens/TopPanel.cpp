/*
 * Init resolves four managers, ties the level and money texts to MData's observable values and the
 * restart button to Restart, and registers OnStackChanged with MGui. After that the panel is
 * driven by events: new values refresh the texts, and each opened GUI may switch the parts.
 * _isRestarting spans the time from a restart to the next opening of the lobby. _listening records
 * whether the stack handler is registered, so Init, Dispose and ReleaseRuntimeReferences can each
 * tell if there is something to remove.
 */
#include "app_template/screens/TopPanel.h"

#include <typeinfo>

#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/SpecialButton.h"
#include "architecture/Managers.h"
#include "platform/text/Format.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiStreams.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;

TopPanel::TopPanel() = default;
TopPanel::~TopPanel() = default;

Task<> TopPanel::Init() {
    _gui = co_await Managers::ResolveAsync<MGui>();
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    // Returns before the first subscription, so with one manager missing this call binds nothing
    // at all.
    if (!_gui || !_data || !_game || !_config) co_return;

    _data->Level
        .Subscribe([this](int level) {
            // The stored level counts from zero: a value of 0 reads "LEVEL 1".
            if (_levelProgressText) _levelProgressText->SetText(text::Format("LEVEL {0}", level + 1));
        })
        .AddTo(LifetimeDisposables());
    _data->Money
        .Subscribe([this](int money) {
            if (!_moneyText) return;
            _moneyText->SetText(text::ToString(money));
            // Rebuilds at once, so the layout takes up the new number's width without waiting for
            // a later layout pass.
            if (auto* rect = ui::RectTransform::Of(*_moneyText->sceneObject()))
                ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        })
        .AddTo(LifetimeDisposables());
    if (_restartButton)
        ui::OnClickAsObservable(*_restartButton).Subscribe([this] { Restart(); }).AddTo(ButtonBindings());
    // On a repeated Init the old registration goes first; otherwise one opened GUI would reach the
    // handler twice.
    if (_listening) _gui->OnGuiStackChanged.Remove(StackHandler());
    _gui->OnGuiStackChanged.Add(StackHandler());
    _listening = true;
}

// Builds a new delegate on every call, so Remove finds the one given to Add through the same
// object, method and name. All three must stay the same for adding and removing.
Delegate<void(GuiControllerBase*, bool)> TopPanel::StackHandler() {
    return Delegate<void(GuiControllerBase*, bool)>(this, &TopPanel::OnStackChanged, "OnStackChanged");
}

void TopPanel::Restart() {
    if (_isRestarting || !_game) return;
    _isRestarting = true;
    _game->ActiveGameplay.SetValue(false);
    if (Ref<MInput> input = Managers::Resolve<MInput>()) input->IsEnabled.SetValue(false);
    // The task is not awaited. Its completion does not reset _isRestarting; the lobby's opening
    // does, in OnStackChanged.
    _game->OpenLobby(true, false).Forget();
}

void TopPanel::SetShown(Component* part, bool shown) {
    if (part) part->sceneObject()->SetActive(shown);
}

void TopPanel::OnStackChanged(GuiControllerBase* gui, bool opened) {
    // Closings are ignored, and null must be ruled out before typeid, which throws std::bad_typeid
    // for a dereferenced null pointer to a polymorphic type.
    if (!opened || !gui) return;
    const std::type_info& type = typeid(*gui);
    if (type == typeid(LobbyScreen)) {
        SetShown(_settings.get(), true);
        SetShown(_levelProgressBar.get(), false);
        SetShown(_restartButton.get(), false);
        _isRestarting = false;
    } else if (type == typeid(GameScreen)) {
        SetShown(_settings.get(), false);
        SetShown(_levelProgressBar.get(), false);
        // Without a config the restart button stays hidden.
        const CoreConfig* core = _config ? _config->Core() : nullptr;
        SetShown(_restartButton.get(), core && core->ShowRestartOnGameScreen());
    } else if (type == typeid(GameEndScreen)) {
        SetShown(_settings.get(), false);
        SetShown(_levelProgressBar.get(), false);
        SetShown(_restartButton.get(), false);
    }
}

void TopPanel::Dispose() {
    GuiController::Dispose();
    if (_listening && _gui) _gui->OnGuiStackChanged.Remove(StackHandler());
    _listening = false;
}

void TopPanel::ReleaseRuntimeReferences() {
    // Skipped when Dispose has already removed the handler. The removal needs _gui, so it comes
    // before the references are dropped.
    if (_listening && _gui) _gui->OnGuiStackChanged.Remove(StackHandler());
    _listening = false;
    _gui = none;
    _data = none;
    _game = none;
    _config = none;
}

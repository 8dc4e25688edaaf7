#pragma once
// TopPanel: the persistent strip over every screen: "LEVEL {0}" (MData::Level + 1), the money as a
// plain integer, the settings area and a restart button that brings the lobby back during a round.
// Its parts follow the GUIs being opened, by their exact class: the lobby shows the settings and
// hides the level bar and restart; the in-round screen hides settings and the level bar and shows
// restart when CoreConfig::ShowRestartOnGameScreen; the end screen hides all three; any other GUI
// changes nothing.
//
// Decisions: a restart is refused while one is under way, and the guard is released when the lobby
// opens again, so restart works in every round; a restart also switches the touch joystick off, as
// the end of a round does, so that the lobby does not steer the creature.
#include "platform/rx/Disposable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_kit/screens/GuiController.h"

class SpecialButton;
class MGui;
class MData;
class MGame;
class MConfig;

class TopPanel : public GuiController {
public:
    TopPanel();
    ~TopPanel() override;

    // Removes OnStackChanged from MGui::OnGuiStackChanged.
    void Dispose() override;
    void OnStackChanged(GuiControllerBase* gui, bool opened);
    bool IsRestarting() const { return _isRestarting; }

    // Lets go of the managers; the field table calls it once the panel is destroyed.
    void ReleaseRuntimeReferences();

    // Editor-set.
    platform::Ref<platform::ui::RectTransform> _settings;
    platform::Ref<platform::ui::Text> _moneyText;
    platform::Ref<platform::ui::RectTransform> _levelProgressBar;
    platform::Ref<platform::ui::Image> _levelProgressFill;
    platform::Ref<platform::ui::Text> _levelProgressText;
    platform::Ref<SpecialButton> _restartButton;

protected:
    platform::Task<> Init() override;

private:
    void Restart();
    platform::Delegate<void(GuiControllerBase*, bool)> StackHandler();
    static void SetShown(platform::Component* part, bool shown);

    platform::Ref<MGui> _gui;
    platform::Ref<MData> _data;
    platform::Ref<MGame> _game;
    platform::Ref<MConfig> _config;
    bool _isRestarting = false;
    bool _listening = false;
};

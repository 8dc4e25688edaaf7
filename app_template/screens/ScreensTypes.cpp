#include "app_template/screens/ScreensTypes.h"

#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/SpecialButton.h"
#include "app_template/screens/TopPanel.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;

void RegisterScreensTypes() {
    static const bool done = [] {
        RegisterUiKitTypes();
        RegisterType<LobbyScreen, GuiController>("LobbyScreen");
        RegisterType<GameScreen, GuiController>("GameScreen");
        RegisterType<GameEndScreen, GuiController>("GameEndScreen");
        RegisterType<TopPanel, GuiController>("TopPanel");
        RegisterType<SpecialButton, ui::Button>("SpecialButton");
        return true;
    }();
    (void)done;
}

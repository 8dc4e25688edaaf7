#include "app_template/cheats/CheatsTypes.h"

#include "app_template/cheats/CheatsScreen.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;

void RegisterCheatsTypes() {
    static const bool done = [] {
        RegisterUiKitTypes();
        RegisterType<CheatsScreen, GuiController>("CheatsScreen");
        return true;
    }();
    (void)done;
}

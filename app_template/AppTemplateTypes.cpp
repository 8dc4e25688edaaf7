/*
 * Runs every registration function of the app template from one entry point, with the UI kit ahead
 * of the template's own folders.
 */
#include "app_template/AppTemplateTypes.h"

#include "app_template/app_core/AppCoreTypes.h"
#include "app_template/cheats/CheatsTypes.h"
#include "app_template/configs/ConfigsTypes.h"
#include "app_template/level/LevelTypes.h"
#include "app_template/managers/ManagersTypes.h"
#include "app_template/screens/ScreensTypes.h"
#include "app_template/vestiges/VestigesTypes.h"
#include "ui_kit/UiKitTypes.h"

void RegisterAppTemplateTypes() {
    // The result of the lambda initialises a function-local static, so the language runs the list
    // once, and later calls skip it.
    static const bool done = [] {
        RegisterUiKitTypes();
        RegisterAppCoreTypes();
        RegisterConfigsTypes();
        RegisterManagersTypes();
        RegisterLevelTypes();
        RegisterScreensTypes();
        RegisterCheatsTypes();
        RegisterVestigesTypes();
        return true;
    }();
    (void)done;
}

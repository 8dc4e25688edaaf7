#include "app_template/cheats/CheatsTypes.h"

#include "app_template/cheats/CheatLogic.h"
#include "app_template/cheats/CheatsScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"

using namespace platform;

void RegisterCheatsTypes() {
    static const bool done = [] {
        RegisterUiKitTypes();
        RegisterType<CheatsScreen, GuiController>("CheatsScreen");
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) { CheatLogic::Instance().Reset(); });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { CheatLogic::Instance().Reset(); });
        return true;
    }();
    (void)done;
}

#include "utilities/UtilitiesRootTypes.h"

#include "platform/assets/AssetsTypes.h"
#include "platform/async/AsyncTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "utilities/AssetSingleton.h"
#include "utilities/DestroyAfterPlay.h"
#include "utilities/RoutineHost.h"
#include "utilities/Screenshot.h"
#include "utilities/SetDirty.h"
#include "utilities/UIGradient.h"

using namespace platform;

void RegisterUtilitiesRootTypes() {
    static const bool done = [] {
        RegisterCoreTypes();
        RegisterAsyncTypes();
        RegisterAssetsTypes();
        RegisterUiTypes();

        RegisterType<RoutineHost, Behaviour>("RoutineHost");
        RegisterType<DestroyAfterPlay, Behaviour>("DestroyAfterPlay");
        RegisterType<Screenshot, Behaviour>("Screenshot");
        RegisterType<UIGradient, ui::BaseMeshEffect>("UIGradient").Fields(&UIGradient::VisitFields);
        RegisterType<SetDirty, Behaviour>("SetDirty").Fields(&SetDirty::VisitFields);

        Engine::AddModuleHook(ModuleHook::AfterFirstSceneLoaded, [](Engine&) { RoutineHost::Init(); });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) {
            RoutineHost::ForgetInstance();
            asset_singleton_detail::ResetAll();
        });
        return true;
    }();
    (void)done;
}

/*
 * Registers the module's components and hooks their start-up and shutdown work into the engine.
 * The call itself starts nothing: VxLog and RoutineHost are set up only when the engine runs the
 * hooks.
 */
#include "utilities/UtilitiesTypes.h"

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
#include "utilities/logger/VxLog.h"

void RegisterUtilitiesTypes() {
    // The static's initialiser runs once, on the first call; later calls skip it, so types and
    // hooks are not added twice.
    static const bool done = [] {
        platform::RegisterCoreTypes();
        platform::RegisterAsyncTypes();
        platform::RegisterAssetsTypes();
        platform::RegisterUiTypes();
        platform::RegisterType<VxLog, platform::Behaviour>("VxLog");
        platform::RegisterType<RoutineHost, platform::Behaviour>("RoutineHost");
        platform::RegisterType<DestroyAfterPlay, platform::Behaviour>("DestroyAfterPlay");
        platform::RegisterType<Screenshot, platform::Behaviour>("Screenshot");
        // Only this type and SetDirty pass a field visitor; a field added to either must also be
        // listed in its VisitFields to be visited.
        platform::RegisterType<UIGradient, platform::ui::BaseMeshEffect>("UIGradient").Fields(&UIGradient::VisitFields);
        platform::RegisterType<SetDirty, platform::Behaviour>("SetDirty").Fields(&SetDirty::VisitFields);
        platform::Engine::AddModuleHook(platform::ModuleHook::BeforeFirstScene,
                                        [](platform::Engine&) { VxLog::Init(); });
        platform::Engine::AddModuleHook(platform::ModuleHook::AfterFirstSceneLoaded,
                                        [](platform::Engine&) { RoutineHost::Init(); });
        // The routine host is forgotten before the singleton caches are reset.
        platform::Engine::AddModuleHook(platform::ModuleHook::Shutdown, [](platform::Engine&) {
            RoutineHost::ForgetInstance();
            asset_singleton_detail::ResetAll();
        });
        return true;
    }();
    (void)done;
}

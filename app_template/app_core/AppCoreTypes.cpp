/*
 * Registers the core's component types, after the modules they build on, and ties the
 * application's global state to the engine's life. The start hook clears M, renews the start-up
 * flags and opens the player's store before the first scene exists, so components find fresh
 * state. The shutdown hook clears M and then closes the store.
 */
#include "app_template/app_core/AppCoreTypes.h"

#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/AppLoader.h"
#include "app_template/app_core/AppParameters.h"
#include "app_template/app_core/CustomSDKInitializer.h"
#include "app_template/app_core/M.h"
#include "architecture/ArchitectureTypes.h"
#include "platform/console/ConsoleTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

// The static guard matters beyond the types: a second pass would add both engine hooks again.
void RegisterAppCoreTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterSdkTypes();
        RegisterUiTypes();
        // Development builds run the debug console.
        RegisterConsoleTypes();
        using namespace Vornek::Quillmore::AppCore;
        // The string keys name the fields to the visitor and have to match the names used in the
        // data it reads.
        RegisterType<CustomSDKInitializer, Behaviour>("Vornek.Quillmore.AppCore.CustomSDKInitializer")
            .Fields([](CustomSDKInitializer& c, FieldVisitor& v) { v("oxlipSDKObject", c.oxlipSDKObject); });
        RegisterType<AppParameters, Behaviour>("Vornek.Quillmore.AppCore.AppParameters");
        // Here AppCore is still the global class: the using directive brings in the members of the
        // namespace AppCore, not its name.
        RegisterType<AppCore, Behaviour>("AppCore").Fields(
            [](AppCore& c, FieldVisitor& v) { v("customSDKInitializer", c.customSDKInitializer); });
        RegisterType<AppLoader, Behaviour>("AppLoader").Fields([](AppLoader& l, FieldVisitor& v) {
            v("_loadingText", l._loadingText);
        });
        // With an empty dataDir no store is opened by this hook.
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine& engine) {
            M::Clear();
            AppCore::ResetState();
            // The player's data lives in the engine's data folder (--data-dir).
            if (!engine.options().dataDir.empty()) PersistentStore::Open(engine.options().dataDir);
        });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) {
            M::Clear();
            PersistentStore::Close();
        });
        return true;
    }();
    (void)done;
}

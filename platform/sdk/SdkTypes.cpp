/*
 * Makes the SDK's component and three of its enums known to the type registry and ties the SDK's
 * state to the start and end of an engine run.
 */
#include "platform/sdk/SdkTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/UiTypes.h"

namespace platform {

void RegisterSdkTypes() {
    // The static's initialiser runs once per process, even with concurrent callers, so repeated
    // calls add no second pair of hooks.
    static const bool done = [] {
        RegisterUiTypes();
        using namespace platform::sdk;
        RegisterEnum<AdOutcome>(
            "Platform.Sdk.AdOutcome",
            {{AdOutcome::Rewarded, "Rewarded"}, {AdOutcome::Shown, "Shown"}, {AdOutcome::Failed, "Failed"}});
        RegisterEnum<BannerSize>("Platform.Sdk.BannerSize", {{BannerSize::Banner, "Banner"},
                                                             {BannerSize::Large, "Large"},
                                                             {BannerSize::Rectangle, "Rectangle"},
                                                             {BannerSize::Smart, "Smart"}});
        RegisterEnum<BannerPosition>("Platform.Sdk.BannerPosition",
                                     {{BannerPosition::Top, "Top"}, {BannerPosition::Bottom, "Bottom"}});
        RegisterType<PublisherSdk, Behaviour>("Platform.Sdk.PublisherSdk");
        // The reset before the first scene gives its SDK object a fresh state; the one at shutdown
        // releases listeners and view references.
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) { PublisherSdk::ResetState(); });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { PublisherSdk::ResetState(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform

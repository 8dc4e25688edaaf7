/*
 * Connects a completion callback to the publisher SDK's initialised event and then instantiates
 * the SDK's template to set it going.
 */
#include "app_template/app_core/CustomSDKInitializer.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/sdk/PublisherSdk.h"

using namespace platform;

namespace Vornek::Quillmore::AppCore {

void CustomSDKInitializer::Initialize(std::function<void()> onComplete) {
    sdk::PublisherSdk::AddInitializedListener([onComplete = std::move(onComplete)] {
        // Calling an empty std::function would throw, so a caller may pass none.
        if (onComplete) onComplete();
    });
    if (!oxlipSDKObject) {
        Log::Error("[CustomSDKInitializer] oxlipSDKObject is not stated; the publisher SDK cannot start");
        return;
    }
    Instantiate(*oxlipSDKObject);
}

}  // namespace Vornek::Quillmore::AppCore

#pragma once
// CustomSDKInitializer: starts the publisher SDK. Initialize(onComplete) adds a handler to the SDK's
// initialised event (never removed) that runs onComplete when it is set, then creates a copy of the
// SDK's object template, from which the SDK starts; the handler is in place first, so an SDK that
// reports readiness at once still reaches it.
//
// Decisions: without a template it logs "[CustomSDKInitializer] oxlipSDKObject is not stated; the
// publisher SDK cannot start" and creates nothing (the handler stays, for an SDK started elsewhere).
#include <functional>

#include "platform/assets/Prefab.h"
#include "platform/core/Component.h"

namespace Vornek::Quillmore::AppCore {

class CustomSDKInitializer : public platform::Behaviour {
public:
    void Initialize(std::function<void()> onComplete);

    platform::Ref<platform::Prefab> oxlipSDKObject;
};

}  // namespace Vornek::Quillmore::AppCore

/*
 * Runs routines on one persistent component reached through two static references. Init fills the
 * first, RoutineExtension copies it into the second on demand, and ForgetInstance empties both.
 * Run and Stop pass the host itself to the platform's routine functions, so a handle belongs with
 * the host that started it.
 */
#include "utilities/RoutineHost.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"

namespace {

platform::Ref<RoutineHost>& HostInstance() {
    static platform::Ref<RoutineHost> instance;
    return instance;
}

// The host RoutineExtension took; kept while it lives.
platform::Ref<RoutineHost>& ExtensionHost() {
    static platform::Ref<RoutineHost> host;
    return host;
}

}  // namespace

IRoutineHost* RoutineHost::Instance() {
    platform::Ref<RoutineHost>& instance = HostInstance();
    return instance ? instance.get() : nullptr;
}

void RoutineHost::Init() {
    auto object = platform::SceneObject::Create("RoutineHost [Created in runtime]");
    object->SetPersistent(true);
    HostInstance() = object->AddComponent<RoutineHost>();
}

void RoutineHost::ForgetInstance() {
    HostInstance() = nullptr;
    // Cleared too, or the extension would go on holding the old host.
    ExtensionHost() = nullptr;
}

platform::RoutineHandle RoutineHost::Run(platform::Routine routine) {
    return platform::StartRoutine(*this, std::move(routine));
}

void RoutineHost::Stop(platform::RoutineHandle handle) {
    platform::StopRoutine(*this, handle);
}

platform::RoutineHandle RoutineExtension::Run(platform::Routine routine) {
    return InsureRoutineHostExists().Run(std::move(routine));
}

void RoutineExtension::Stop(platform::RoutineHandle handle) {
    InsureRoutineHostExists().Stop(handle);
}

IRoutineHost& RoutineExtension::InsureRoutineHostExists() {
    platform::Ref<RoutineHost>& host = ExtensionHost();
    // The downcast is valid because Instance returns either a RoutineHost or null, and a null
    // pointer stays null through it.
    if (!host) host = platform::Ref<RoutineHost>(static_cast<RoutineHost*>(RoutineHost::Instance()));
    if (!host) throw std::logic_error("No routine host exists yet: routines run on it once the first scene has loaded");
    return *host;
}

/*
 * Collects the reset and release functions of the singleton classes and runs them from two engine
 * hooks, so static state does not leak from one engine into the next.
 */
#include "architecture/Singleton.h"

#include <vector>

#include "platform/core/Engine.h"

namespace singleton_detail {

void ResetAtNextEngine(void (*reset)(), void (*release)()) {
    static std::vector<void (*)()> resets;
    static std::vector<void (*)()> releases;
    // The static initialiser adds the hooks once, on the first call; they read the static lists
    // when they fire, so functions added later are run too.
    static const bool hooked = [] {
        platform::Engine::AddModuleHook(platform::ModuleHook::BeforeFirstScene, [](platform::Engine&) {
            for (auto* r : resets) r();
        });
        platform::Engine::AddModuleHook(platform::ModuleHook::Shutdown, [](platform::Engine&) {
            for (auto* r : releases) r();
        });
        return true;
    }();
    (void)hooked;
    resets.push_back(reset);
    releases.push_back(release);
}

std::string ShortName(std::type_index type) {
    if (const platform::TypeInfo* info = platform::TypeRegistry::Find(type)) return info->shortName;
    std::string name = platform::DemangledName(type);
    // For an unregistered class, "Game.Audio" gives "Audio"; a name without a dot is kept whole.
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace singleton_detail

#pragma once
// SystemsContainer: the catalogue of systems by class, waits for their initialisation and switches
// that enable or disable them by tag. The single instance lives on a persistent object
// "SystemsContainer" made on first use (Singleton); automatically registered systems are added to it.
//
// Decisions: the catalogue keeps the order in which systems were catalogued, and snapshots follow it.
// Each entry remembers the instance that holds it; a duplicate system is refused with the error line
// and removing a class's entry takes effect only for that instance. The waits have no time-out: a
// system that never finishes initialising keeps them pending. When nothing (of the tag, or of the
// class) is catalogued, a wait first lets one tick pass, so that systems made right after the first
// scene are seen.
#include <string>
#include <typeindex>
#include <vector>

#include "architecture/Singleton.h"
#include "architecture/ecs/BaseSystem.h"
#include "platform/async/Task.h"

namespace Tessaly::Core {

class SystemsContainer : public Singleton<SystemsContainer> {
public:
    // Raises ArgumentMissingError("system") for none.
    void AddSystemToCatalog(BaseSystem* system, std::type_index systemType);
    // Removes the class's entry when `system` holds it (any holder when `system` is null).
    void RemoveSystemFromCatalog(std::type_index systemType, const BaseSystem* system = nullptr);
    bool CheckIfSystemCataloged(std::type_index systemType) const;
    // Catalogued and its component enabled.
    bool CheckIfSystemEnabled(std::type_index systemType) const;
    platform::Ref<BaseSystem> CatalogedSystem(std::type_index systemType) const;
    std::vector<platform::Ref<BaseSystem>> CatalogedSystems() const;

    void EnableSystemsWithTag(const std::string& tag);
    void DisableSystemsWithTag(const std::string& tag);
    void EnableAllRegisteredSystems();
    void DisableAllRegisteredSystems();

    template <class T>
    platform::Task<> SystemInitializationAwaiter() {
        return SystemInitializationAwaiter(typeid(T));
    }
    platform::Task<> SystemInitializationAwaiter(std::type_index systemType);
    platform::Task<> SystemsWithTagInitializationAwaiter(std::string tag);
    platform::Task<> AllSystemsInitializationAwaiter();

private:
    struct Entry {
        std::type_index type;
        platform::Ref<BaseSystem> system;
    };
    std::vector<platform::Ref<BaseSystem>> Snapshot(const std::string* tag) const;
    platform::Task<> AwaitInitialized(std::vector<platform::Ref<BaseSystem>> systems);
    void SetEnabled(const std::string* tag, bool enabled);

    std::vector<Entry> _systemsCatalog;
};

}  // namespace Tessaly::Core

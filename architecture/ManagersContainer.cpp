/*
 * Keeps two lists, classes that exist and instances ready for use, and lets coroutines wait for a
 * class to move from the first to the second. RegisterManager stores an entry and then signals
 * _newRegisteredManager; ResolveAsync looks in the registry first and otherwise listens to that
 * signal until a match or the time-out. AllManagersRegistrationAwaiter chains such waits over the
 * catalogue.
 */
#include "architecture/ManagersContainer.h"

#include <algorithm>

#include "architecture/Managers.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/ArgumentMissingError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void ManagersContainer::AddManagerToCatalog(Manager<>& manager) {
    // Manager<> is polymorphic, so typeid on the reference yields the concrete class, not
    // Manager<>.
    std::type_index type = typeid(manager);
    if (IsCataloged(type)) {
        Log::Error("[ManagersContainer]: Couldn't add " + TypeRegistry::NameOf(type) + " manager to catalog " +
                   "Another instance of this manager is already added.");
        return;
    }
    _catalogedManagersTypes.push_back({type, Ref<Manager<>>(&manager)});
}

void ManagersContainer::RemoveManagerFromCatalog(Manager<>& manager) {
    std::type_index type = typeid(manager);
    std::erase_if(_catalogedManagersTypes, [&](const Entry& e) { return e.type == type && e.manager == &manager; });
}

bool ManagersContainer::IsCataloged(std::type_index managerType) const {
    return std::any_of(_catalogedManagersTypes.begin(), _catalogedManagersTypes.end(),
                       [&](const Entry& e) { return e.type == managerType; });
}

std::vector<std::type_index> ManagersContainer::CatalogedManagersTypes() const {
    std::vector<std::type_index> types;
    for (auto& e : _catalogedManagersTypes) types.push_back(e.type);
    return types;
}

// The pointer leads into the vector and holds only until the next registration or removal; Resolve
// copies the reference out at once.
const ManagersContainer::Entry* ManagersContainer::Registered(std::type_index managerType) const {
    for (auto& e : _registeredManagers)
        if (e.type == managerType) return &e;
    return nullptr;
}

void ManagersContainer::RegisterManager(std::type_index managerType, Manager<>* manager) {
    if (!manager || !manager->IsAlive()) throw ArgumentMissingError("manager");
    if (Registered(managerType)) {
        Log::Error("[ManagersContainer]: Couldn't register manager " + TypeRegistry::NameOf(managerType) + " -> " +
                   manager->objectName() + "! " + "Another instance of this manager is already registered.");
        return;
    }
    Ref<Manager<>> registered(manager);
    // The entry must be stored before the signal: the waiters' filter asks IsRegistered, and in
    // the reverse order it would reject the very manager being announced.
    _registeredManagers.push_back({managerType, registered});
    _newRegisteredManager.Execute(registered);
}

void ManagersContainer::UnregisterManager(std::type_index managerType, Manager<>* manager) {
    // Only null is refused here. Unlike registration there is no IsAlive test, so a manager that
    // is no longer alive can still be taken out.
    if (!manager) throw ArgumentMissingError("manager");
    std::erase_if(_registeredManagers, [&](const Entry& e) { return e.type == managerType && e.manager == manager; });
}

bool ManagersContainer::IsRegistered(const Manager<>& manager) const {
    return std::any_of(_registeredManagers.begin(), _registeredManagers.end(),
                       [&](const Entry& e) { return e.manager == &manager; });
}

Ref<Manager<>> ManagersContainer::Resolve(std::type_index managerType) const {
    const Entry* entry = Registered(managerType);
    return entry ? entry->manager : Ref<Manager<>>();
}

Task<Ref<Manager<>>> ManagersContainer::ResolveAsync(std::type_index managerType, float timeOut,
                                                     std::source_location caller) {
    // Taken before the first suspension, while the caller is still on the stack; after a time-out
    // the coroutine is resumed from elsewhere.
    const std::string stackTrace = Log::StackTrace(caller);
    if (Ref<Manager<>> registered = Resolve(managerType)) co_return registered;

    CancellationTokenSource timeout;
    timeout.CancelAfter(timeOut);
    // The signal carries managers of all classes, so each waiter filters for its own. The
    // registration is checked again because a manager may have been unregistered by the time this
    // waiter sees it.
    auto matching = _newRegisteredManager.Where([this, managerType](const Ref<Manager<>>& candidate) {
        return candidate && std::type_index(typeid(*candidate.get())) == managerType && IsRegistered(*candidate);
    });
    Ref<Manager<>> found;
    bool timedOut = false;
    try {
        found = co_await FirstValue(matching, timeout.Token());
    } catch (const OperationCanceled&) {
        // The time-out is absorbed here: found stays empty, and the caller receives none instead
        // of an exception.
        timedOut = true;
    }
    timeout.Dispose();
    if (timedOut) {
        Log::Error("[ManagersContainer]: Awaiting for " + TypeRegistry::NameOf(managerType) + " Manager timed out!");
        Log::Error("StackTrace: " + stackTrace);
    }
    co_return found;
}

Task<> ManagersContainer::AllManagersRegistrationAwaiter(std::source_location caller) {
    std::vector<std::type_index> awaited;
    for (;;) {
        // The search restarts from the beginning each round, since the catalogue may change during
        // the await and invalidate iterators. With A and B catalogued and C added while A is
        // awaited, the rounds take A, B, C and then stop.
        auto next = std::find_if(_catalogedManagersTypes.begin(), _catalogedManagersTypes.end(), [&](const Entry& e) {
            return std::find(awaited.begin(), awaited.end(), e.type) == awaited.end();
        });
        if (next == _catalogedManagersTypes.end()) break;
        std::type_index type = next->type;
        // Recorded whether the wait succeeds or times out, so a class that never registers cannot
        // keep the loop going.
        awaited.push_back(type);
        // Each wait has its own time limit: three classes that never register take about 90
        // seconds in all.
        co_await ResolveAsync(type, DEFAULT_TIMEOUT, caller);
    }
}

Task<> Managers::AllManagersRegistration(std::source_location caller) {
    if (ManagersContainer* container = Container()) co_await container->AllManagersRegistrationAwaiter(caller);
}

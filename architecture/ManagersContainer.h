#pragma once
// ManagersContainer: which manager classes exist (the catalogue) and which instances have finished
// their initialisation (the registry), with resolution by class at once or by awaiting a registration.
// The single instance lives on a persistent object "ManagersContainer" made on first use (Singleton).
//
// Decisions:
// - Classes are std::type_index values printed by their registered full names. The catalogue uses a
//   manager's run-time class, the registry the class it registers under; for every manager of the game
//   the two are the same.
// - Each catalogue and registry entry remembers the instance that made it. A duplicate manager is
//   refused with the error lines, and when it is disabled or destroyed it takes out nothing: only the
//   instance that holds an entry removes it. So the first instance stays registered and catalogued.
// - A wait (ResolveAsync) completes with a manager whose run-time class is exactly the awaited one (a
//   subclass does not match) and that is registered when the wait sees it: the last registered
//   manager counts at once only while it is still registered, and every registration notifies the
//   waiters, also when the same instance registers again after being disabled, and also a
//   registration that a waiter's continuation brings about while the waiters hear of another one.
// - The time-out counts unscaled time (a cancellation source that cancels itself). On time-out the two
//   error lines are written: "[ManagersContainer]: Awaiting for {0} Manager timed out!" and
//   "StackTrace: " followed by the caller's source location and the call stack.
// - AllManagersRegistrationAwaiter walks the catalogue as it is at each step: it awaits, one after the
//   other, each catalogued class it has not awaited yet, so a class catalogued during the walk is
//   awaited too and one removed before its turn is not.
#include <source_location>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "architecture/Manager.h"
#include "architecture/Singleton.h"
#include "platform/async/Task.h"
#include "platform/rx/ReactiveCommand.h"

class ManagersContainer : public Singleton<ManagersContainer> {
public:
    static constexpr float DEFAULT_TIMEOUT = 30.0f;

    // Appends the manager's run-time class unless the catalogue has it (then the "Couldn't add" error).
    void AddManagerToCatalog(Manager<>& manager);
    // Removes the manager's run-time class when this manager is the one that catalogued it.
    void RemoveManagerFromCatalog(Manager<>& manager);
    bool IsCataloged(std::type_index managerType) const;
    std::vector<std::type_index> CatalogedManagersTypes() const;

    // Raise ArgumentMissingError("manager") for none.
    template <class T>
    void RegisterManager(T* manager) {
        RegisterManager(typeid(T), manager);
    }
    template <class T>
    void UnregisterManager(T* manager) {
        UnregisterManager(typeid(T), manager);
    }
    void RegisterManager(std::type_index managerType, Manager<>* manager);
    void UnregisterManager(std::type_index managerType, Manager<>* manager);

    template <class T>
    platform::Ref<T> Resolve() const {
        return Resolve(typeid(T)).template As<T>();
    }
    platform::Ref<Manager<>> Resolve(std::type_index managerType) const;

    template <class T>
    platform::Task<platform::Ref<T>> ResolveAsync(float timeOut,
                                                  std::source_location caller = std::source_location::current()) {
        platform::Ref<Manager<>> manager = co_await ResolveAsync(typeid(T), timeOut, caller);
        co_return manager.template As<T>();
    }
    platform::Task<platform::Ref<Manager<>>> ResolveAsync(
        std::type_index managerType, float timeOut, std::source_location caller = std::source_location::current());

    platform::Task<> AllManagersRegistrationAwaiter(std::source_location caller = std::source_location::current());

private:
    struct Entry {
        std::type_index type;
        platform::Ref<Manager<>> manager;
    };
    const Entry* Registered(std::type_index managerType) const;
    bool IsRegistered(const Manager<>& manager) const;

    std::vector<Entry> _registeredManagers;
    // Every registration, to every waiter, also one made while the waiters hear of another.
    platform::rx::ReactiveCommand<platform::Ref<Manager<>>> _newRegisteredManager;
    std::vector<Entry> _catalogedManagersTypes;
};

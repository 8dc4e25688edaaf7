#pragma once
// Managers: the static facade through which code reaches the managers. Every call forwards to the
// container's single instance; while the container is shutting down (the application quits) Resolve
// yields none and the waits complete with none at once.
#include <source_location>

#include "architecture/ManagersContainer.h"

class Managers {
public:
    Managers() = delete;

    // The manager registered under T, or none.
    template <class T>
    static platform::Ref<T> Resolve() {
        ManagersContainer* container = Container();
        return container ? container->Resolve<T>() : platform::Ref<T>();
    }
    // Awaits the registration of T for at most ManagersContainer::DEFAULT_TIMEOUT seconds of unscaled
    // time; none after the time-out (with the container's two error lines).
    template <class T>
    static platform::Task<platform::Ref<T>> ResolveAsync(
        std::source_location caller = std::source_location::current()) {
        ManagersContainer* container = Container();
        if (!container) co_return platform::Ref<T>();
        co_return co_await container->ResolveAsync<T>(ManagersContainer::DEFAULT_TIMEOUT, caller);
    }
    // Awaits the registration of every catalogued manager class, one after another.
    static platform::Task<> AllManagersRegistration(std::source_location caller = std::source_location::current());

private:
    static ManagersContainer* Container() {
        return ManagersContainer::IsShuttingDown() ? nullptr : ManagersContainer::Instance();
    }
};

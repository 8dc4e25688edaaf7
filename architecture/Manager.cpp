/*
 * Carries a manager from the engine's callbacks into the container. Enabling starts the
 * initialisation and leaves a subscription in LifetimeDisposables, whose completion registers the
 * manager later. A pending registration can therefore be called off in two ways: by the skip flag
 * or by clearing that subscription. During shutdown the container steps are skipped while the
 * local clean-up still runs.
 */
#include "architecture/Manager.h"

#include "architecture/ManagersContainer.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace {

// The flag is tested first because Instance() would log a warning during shutdown.
ManagersContainer* LiveContainer() {
    return ManagersContainer::IsShuttingDown() ? nullptr : ManagersContainer::Instance();
}

}  // namespace

Task<> Manager<>::ManagerInitialization() {
    co_return;
}

void Manager<>::OnCreate() {
    if (ManagersContainer* container = LiveContainer()) container->AddManagerToCatalog(*this);
}

void Manager<>::OnEnable() {
    // An earlier ForceRegistration or AbortRegistration leaves the flag set; without this reset
    // the new initialisation would complete and register nothing.
    _skipPendingRegistration = false;
    RegisterWhenInitialized(ManagerInitialization());
}

void Manager<>::RegisterWhenInitialized(const Task<>& initialization) {
    ToObservable(initialization)
        .Subscribe(
            [this] {
                // ForceRegistration leaves the subscription in place, so the completion still
                // arrives here; registering a second time would log the container's duplicate
                // error.
                if (_skipPendingRegistration) return;
                if (ManagersContainer* container = LiveContainer()) container->RegisterManager(_registrationType, this);
            },
            [](const std::exception_ptr& error) {
                try {
                    std::rethrow_exception(error);
                } catch (const OperationCanceled&) {
                } catch (const std::exception& e) {
                    Log::Exception(e);
                } catch (...) {
                    Log::Exception("Unknown exception");
                }
            })
        .AddTo(LifetimeDisposables);
}

void Manager<>::OnDisable() {
    // Harmless when the initialisation had not finished: no entry matches, so nothing is removed.
    if (ManagersContainer* container = LiveContainer()) container->UnregisterManager(_registrationType, this);
    LifetimeDisposables.Clear();
    OnManagerDisable();
}

void Manager<>::OnDestroy() {
    LifetimeDisposables.Dispose();
    if (ManagersContainer* container = LiveContainer()) container->RemoveManagerFromCatalog(*this);
}

void Manager<>::ForceRegistration() {
    _skipPendingRegistration = true;
    ManagersContainer* container = LiveContainer();
    if (!container) return;
    if (container->Resolve(_registrationType)) {
        Log::Info("[Manager]: Manager " + TypeRegistry::NameOf(_registrationType) + " is already registered.");
        return;
    }
    container->RegisterManager(_registrationType, this);
}

void Manager<>::AbortRegistration() {
    _skipPendingRegistration = true;
    LifetimeDisposables.Clear();
    if (ManagersContainer* container = LiveContainer()) container->UnregisterManager(_registrationType, this);
}

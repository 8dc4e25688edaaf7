#pragma once
// Manager<T>: the base of every application-level service, one component per class on a scene object.
// `class MGame : public Manager<MGame>`; Manager<> is the common base the managers container stores.
//
// A manager announces its run-time class to the container's catalogue when it is created, runs its
// asynchronous ManagerInitialization each time it is enabled, and is registered under T when that
// task has completed successfully (unless ForceRegistration or AbortRegistration came first).
// Disabling it unregisters it, clears LifetimeDisposables (dropping a registration still pending)
// and then runs OnManagerDisable; destroying it disposes LifetimeDisposables and removes its class
// from the catalogue. The engine callbacks of the lifecycle are final here: subclasses put their
// start-up into ManagerInitialization and their clean-up into OnManagerDisable. A failed initialisation registers
// nothing and its error is written to the log; a cancelled one registers nothing silently.
#include <typeindex>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/rx/Disposable.h"

template <class T = void>
class Manager;

template <>
class Manager<void> : public platform::Behaviour {
public:
    // The manager's subscriptions; cleared (not disposed) when it is disabled and by AbortRegistration.
    platform::rx::CompositeDisposable LifetimeDisposables;

    // Registers at once, without waiting for the initialisation; the completion then registers
    // nothing. When a manager of the class is registered already, writes an information line and
    // changes nothing.
    void ForceRegistration();
    // Withdraws the manager: the pending registration is dropped, LifetimeDisposables cleared and the
    // manager unregistered. It stays catalogued, so waits for its class time out.
    void AbortRegistration();

    // The class the manager registers under (the T of Manager<T>).
    std::type_index registrationType() const { return _registrationType; }

protected:
    explicit Manager(std::type_index registrationType) : _registrationType(registrationType) {}

    // The manager's asynchronous start-up, run on each enable; the base completes at once.
    virtual platform::Task<> ManagerInitialization();
    // Run last when the manager is disabled.
    virtual void OnManagerDisable() {}

    void OnCreate() final;
    void OnStart() final {}
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    void RegisterWhenInitialized(const platform::Task<>& initialization);

    bool _skipPendingRegistration = false;
    std::type_index _registrationType;
};

template <class T>
class Manager : public Manager<void> {
protected:
    Manager() : Manager<void>(typeid(T)) {}
};

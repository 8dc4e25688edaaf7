#pragma once
// BaseSystem: the base of every system of the entity library, a component with at most one instance
// per class (catalogued by the systems container under its run-time class).
//
// Lifecycle: at creation the system reads its tags from its class attributes and catalogues itself;
// each time it is enabled it makes a new cancellation source and runs Initialization: Initialized
// turns false, OnSystemEnable is awaited, and unless the system was disabled meanwhile Initialized
// turns true and the RequireAnotherSystems check runs (one "Missing required system!" error per class
// that is not catalogued and enabled; nothing else happens). A disable cancels that source (a pending
// initialisation then ends with a cancellation once OnSystemEnable completes), clears
// LifetimeDisposables and runs OnSystemDisable; Initialized keeps its value until the next enable.
// OnSystemUpdate, OnSystemPhysicsStep and OnSystemAfterUpdate run only while Initialized is true.
//
// Decisions: the engine callbacks are final here, so concrete systems cannot declare them. The
// initialisation runs as a detached flow that reports its end when it did not succeed: an error
// thrown by OnSystemEnable is written to the log as an exception line, a cancellation as the line
// "The operation was canceled."; either way nothing escapes into the engine callback and the system
// stays uninitialised. The entity systems extend the lifecycle through the protected library steps
// (CreationStep, EnableStep, Initialization, DisableStep); concrete systems leave those alone.
// A system destroyed while another instance of its class holds the catalogue entry leaves that entry.
#include <string>
#include <typeindex>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Tessaly::Core {

class BaseSystem : public platform::Behaviour {
public:
    // The system's subscriptions; cleared (not disposed) when it is disabled.
    platform::rx::CompositeDisposable LifetimeDisposables;

    const std::vector<std::string>& Tags() const { return _tags; }
    const platform::rx::ReadOnlyReactiveProperty<bool>& Initialized() const { return _initialized; }
    bool isInitialized() const { return _initialized.Value(); }

    // Creates every concrete system class marked RegisterAutomatically, in the type registry's order
    // of registration, on the systems container's object; a class already catalogued is skipped with
    // the line "System {0} is already registered.". The entity library runs it once per engine, right
    // after the first scene has loaded.
    static void RegisterAutomatically();

protected:
    BaseSystem() = default;

    // The system's own asynchronous start; the base completes at once.
    virtual platform::Task<> OnSystemEnable();
    // Run last when the system is disabled.
    virtual void OnSystemDisable() {}
    virtual void OnSystemUpdate() {}
    virtual void OnSystemPhysicsStep() {}
    virtual void OnSystemAfterUpdate() {}

    // Library steps, called by the final engine callbacks.
    virtual void CreationStep();
    virtual void EnableStep();
    virtual platform::Task<> Initialization(platform::CancellationToken token);
    virtual void DisableStep();
    void SetInitialized(bool value) { _initialized.SetValue(value); }

private:
    void OnCreate() final;
    void OnStart() final {}
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void OnUpdate() final;
    void OnAfterUpdate() final;
    void OnPhysicsStep() final;

    platform::Task<> EnableFlow(platform::CancellationToken token);
    void CheckRequiredSystems();

    std::vector<std::string> _tags;
    platform::rx::ReactiveProperty<bool> _initialized{false};
    platform::CancellationTokenSource _initializationCT;
};

}  // namespace Tessaly::Core

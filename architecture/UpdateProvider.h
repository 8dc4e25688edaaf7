#pragma once
// UpdateProvider: a central per-frame dispatcher, one persistent component made on first use. It
// raises three handler lists: OnUpdate each frame with the frame time (scaled seconds),
// OnPhysicsStep each physics step and OnAfterUpdate after all per-frame updates.
// UpdatableComponent is a component base whose subclasses receive those calls through the provider.
//
// Decisions: a handler is added unless the same handler (same target and method) is in the list
// already; removal takes its last occurrence. Each handler runs behind the engine's guard, so an
// error in one is logged and the others still run. A provider found in a scene rather than made by
// Instance() is used after the error line "Dont create UpdateProvider manually" and made persistent.
// IsProviderAlive is false from the provider's destruction (or the application's quit) on, so
// components unsubscribing then touch nothing and make no new provider. (It is not called IsAlive:
// every engine object has an IsAlive of its own, which the provider must not hide.)
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Engine.h"

namespace update_provider_detail {
// Takes the engine's callbacks for the provider, whose handler lists carry the callbacks' names.
class Callbacks : public platform::Behaviour {
protected:
    virtual void RaiseUpdate() = 0;
    virtual void RaisePhysicsStep() = 0;
    virtual void RaiseAfterUpdate() = 0;
    virtual void Ended() = 0;

private:
    void OnUpdate() final { RaiseUpdate(); }
    void OnPhysicsStep() final { RaisePhysicsStep(); }
    void OnAfterUpdate() final { RaiseAfterUpdate(); }
    void OnDestroy() final { Ended(); }
    void OnApplicationQuit() final { Ended(); }
};

// A list of handlers raised over a snapshot, each behind the engine's guard.
template <class Sig>
class HandlerList;
template <class... A>
class HandlerList<void(A...)> {
public:
    using Handler = platform::Delegate<void(A...)>;
    bool Contains(const Handler& handler) const {
        return std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end();
    }
    void Add(const Handler& handler) {
        if (!Contains(handler)) _handlers.push_back(handler);
    }
    void Remove(const Handler& handler) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (*it == handler) {
                _handlers.erase(std::next(it).base());
                return;
            }
    }
    void Raise(A... args) const {
        if (_handlers.empty()) return;
        const std::vector<Handler> snapshot = _handlers;
        for (const Handler& handler : snapshot) platform::CallGuarded([&] { handler(args...); });
    }
    size_t count() const { return _handlers.size(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace update_provider_detail

class UpdateProvider final : public update_provider_detail::Callbacks {
public:
    using UpdateHandler = platform::Delegate<void(float)>;
    using StepHandler = platform::Delegate<void()>;

    update_provider_detail::HandlerList<void(float)> OnUpdate;
    update_provider_detail::HandlerList<void()> OnPhysicsStep;
    update_provider_detail::HandlerList<void()> OnAfterUpdate;

    static UpdateProvider* Instance();
    static bool IsProviderAlive();

    void SubscribeUpdate(const UpdateHandler& handler);
    void SubscribePhysicsStep(const StepHandler& handler);
    void SubscribeAfterUpdate(const StepHandler& handler);
    void UnSubscribeUpdate(const UpdateHandler& handler);
    void UnSubscribePhysicsStep(const StepHandler& handler);
    void UnSubscribeAfterUpdate(const StepHandler& handler);

private:
    void RaiseUpdate() override;
    void RaisePhysicsStep() override;
    void RaiseAfterUpdate() override;
    void Ended() override { _alive = false; }

    bool _alive = false;
};

class UpdatableComponent : public platform::Behaviour {
public:
    void SubscribeUpdate();
    void SubscribePhysicsStep();
    void SubscribeAfterUpdate();
    void UnsubscribeUpdate();
    void UnsubscribePhysicsStep();
    void UnsubscribeAfterUpdate();

protected:
    virtual void OnProviderUpdate(float dt) = 0;
    virtual void OnProviderPhysicsStep() = 0;
    virtual void OnProviderAfterUpdate() = 0;
    // Unsubscribes the three handlers (each only while the provider is alive); a subclass that
    // extends it calls this one.
    void OnDestroy() override;

private:
    UpdateProvider::UpdateHandler UpdateHandler();
    UpdateProvider::StepHandler PhysicsStepHandler();
    UpdateProvider::StepHandler AfterUpdateHandler();
    void CallUpdate(float dt) { OnProviderUpdate(dt); }
    void CallPhysicsStep() { OnProviderPhysicsStep(); }
    void CallAfterUpdate() { OnProviderAfterUpdate(); }
};

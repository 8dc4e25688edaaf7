/*
 * Finds or makes the one provider and passes engine callbacks on to the handlers subscribed to it.
 * A component subscribes with a delegate to its private Call method, which the matching Raise
 * method reaches through the handler list. Each raise walks a copy of the list, so a handler added
 * during a raise first runs in the next one, and one removed before its turn still runs in the
 * current one.
 */
#include "architecture/UpdateProvider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

Ref<UpdateProvider>& Current() {
    static Ref<UpdateProvider> current;
    return current;
}

}  // namespace

UpdateProvider* UpdateProvider::Instance() {
    Ref<UpdateProvider>& current = Current();
    if (!current) {
        UpdateProvider* provider = SceneObject::FindObjectOfType<UpdateProvider>();
        if (provider) {
            Log::Error("Dont create UpdateProvider manually");
        } else {
            provider = SceneObject::Create("UpdateProvider")->AddComponent<UpdateProvider>();
        }
        current = provider;
        provider->sceneObject()->SetPersistent(true);
        // Set here and not at creation, so a provider placed in a scene counts as alive only after
        // an Instance() call has adopted it.
        provider->_alive = true;
    }
    return current.get();
}

bool UpdateProvider::IsProviderAlive() {
    const Ref<UpdateProvider>& current = Current();
    return current && current->_alive;
}

void UpdateProvider::SubscribeUpdate(const UpdateHandler& handler) {
    OnUpdate.Add(handler);
}
void UpdateProvider::SubscribePhysicsStep(const StepHandler& handler) {
    OnPhysicsStep.Add(handler);
}
void UpdateProvider::SubscribeAfterUpdate(const StepHandler& handler) {
    OnAfterUpdate.Add(handler);
}
void UpdateProvider::UnSubscribeUpdate(const UpdateHandler& handler) {
    OnUpdate.Remove(handler);
}
void UpdateProvider::UnSubscribePhysicsStep(const StepHandler& handler) {
    OnPhysicsStep.Remove(handler);
}
void UpdateProvider::UnSubscribeAfterUpdate(const StepHandler& handler) {
    OnAfterUpdate.Remove(handler);
}

void UpdateProvider::RaiseUpdate() {
    OnUpdate.Raise(Time::deltaTime());
}
void UpdateProvider::RaisePhysicsStep() {
    OnPhysicsStep.Raise();
}
void UpdateProvider::RaiseAfterUpdate() {
    OnAfterUpdate.Raise();
}

// Built afresh for each call: the lists compare target and method, so unsubscribing needs no
// stored handler.
UpdateProvider::UpdateHandler UpdatableComponent::UpdateHandler() {
    return {this, &UpdatableComponent::CallUpdate, "OnProviderUpdate"};
}
UpdateProvider::StepHandler UpdatableComponent::PhysicsStepHandler() {
    return {this, &UpdatableComponent::CallPhysicsStep, "OnProviderPhysicsStep"};
}
UpdateProvider::StepHandler UpdatableComponent::AfterUpdateHandler() {
    return {this, &UpdatableComponent::CallAfterUpdate, "OnProviderAfterUpdate"};
}

void UpdatableComponent::SubscribeUpdate() {
    UpdateProvider::Instance()->SubscribeUpdate(UpdateHandler());
}
void UpdatableComponent::SubscribePhysicsStep() {
    UpdateProvider::Instance()->SubscribePhysicsStep(PhysicsStepHandler());
}
void UpdatableComponent::SubscribeAfterUpdate() {
    UpdateProvider::Instance()->SubscribeAfterUpdate(AfterUpdateHandler());
}
// The test comes first because Instance() could otherwise make a provider just to remove a handler
// from it.
void UpdatableComponent::UnsubscribeUpdate() {
    if (UpdateProvider::IsProviderAlive()) UpdateProvider::Instance()->UnSubscribeUpdate(UpdateHandler());
}
void UpdatableComponent::UnsubscribePhysicsStep() {
    if (UpdateProvider::IsProviderAlive()) UpdateProvider::Instance()->UnSubscribePhysicsStep(PhysicsStepHandler());
}
void UpdatableComponent::UnsubscribeAfterUpdate() {
    if (UpdateProvider::IsProviderAlive()) UpdateProvider::Instance()->UnSubscribeAfterUpdate(AfterUpdateHandler());
}

// Subscriptions are not tracked: removing a handler that is not in a list does nothing, so a
// component that used only one of the three lists can still run all three calls.
void UpdatableComponent::OnDestroy() {
    UnsubscribeUpdate();
    UnsubscribePhysicsStep();
    UnsubscribeAfterUpdate();
}

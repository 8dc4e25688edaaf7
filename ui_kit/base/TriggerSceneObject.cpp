/*
 * Caches the sibling components in references and makes sure an event trigger stands beside this
 * component. OnCreate fills the trigger slot that GetEventTrigger reads, while the other slots are
 * filled by their getters on first use.
 */
#include "ui_kit/base/TriggerSceneObject.h"

#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/EventTrigger.h"

using namespace platform;

namespace {

// The stored reference is untyped and cast back unchecked, so each slot belongs to one T. A
// component that was not found is searched for again on the next call.
template <class T>
T* Cached(const Component& self, Ref<Object>& slot) {
    if (slot) return static_cast<T*>(slot.get());
    const SceneObject* owner = self.ownerOrNull();
    if (!owner || !owner->IsAlive()) return nullptr;
    T* found = owner->GetComponent<T>();
    slot = found;
    return found;
}

}  // namespace

SceneObject* TriggerSceneObject::ThisSceneObject() {
    if (!_sceneObject) _sceneObject = ownerOrNull();
    return _sceneObject ? _sceneObject.get() : nullptr;
}

Transform* TriggerSceneObject::ThisTransform() {
    if (!_transform) {
        SceneObject* owner = ownerOrNull();
        if (!owner || !owner->IsAlive()) return nullptr;
        _transform = &owner->transform();
    }
    return _transform.get();
}

CharacterController* TriggerSceneObject::ChController() {
    return Cached<CharacterController>(*this, _characterController);
}

Animator* TriggerSceneObject::ThisAnimator() {
    return Cached<Animator>(*this, _animator);
}

ui::EventTrigger* TriggerSceneObject::GetEventTrigger() const {
    return _eventTrigger ? static_cast<ui::EventTrigger*>(_eventTrigger.get()) : nullptr;
}

void TriggerSceneObject::OnCreate() {
    SceneObject& owner = *sceneObject();
    ui::EventTrigger* trigger = owner.GetComponent<ui::EventTrigger>();
    // A trigger already on the object is reused, which keeps the entries bound to it; one is added
    // only when the search finds none.
    if (!trigger) trigger = owner.AddComponent<ui::EventTrigger>();
    _eventTrigger = trigger;
}

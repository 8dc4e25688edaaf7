#pragma once
// TriggerSceneObject: the engine's UI event trigger (pointer, drag, select, submit and cancel events
// dispatched to entries bound in a template) with the kit's cached getters of sibling components. The
// engine's EventTrigger cannot be derived from, so this component stands beside one on the same
// object: the entries and the dispatch are the EventTrigger's, and an object that carries no
// EventTrigger gets one when this component is created. Nothing in the code refers to it; templates
// attach it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Animator;
class CharacterController;
namespace ui {
class EventTrigger;
}
}  // namespace platform

class TriggerSceneObject : public platform::Behaviour {
public:
    platform::SceneObject* ThisSceneObject();
    platform::Transform* ThisTransform();
    platform::CharacterController* ChController();
    platform::Animator* ThisAnimator();
    // The event trigger beside this component (null before creation).
    platform::ui::EventTrigger* GetEventTrigger() const;

    void OnCreate() override;

private:
    platform::Ref<platform::SceneObject> _sceneObject;
    platform::Ref<platform::Transform> _transform;
    platform::Ref<platform::Object> _characterController;
    platform::Ref<platform::Object> _animator;
    platform::Ref<platform::Object> _eventTrigger;
};

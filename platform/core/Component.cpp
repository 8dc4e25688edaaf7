/*
 * Gives components access to their scene object and passes enabled changes to the engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

Ref<SceneObject> Component::sceneObject() const {
    ThrowIfDestroyed();
    // A component that is alive but was never attached passes the check above and ends here.
    if (!_owner) throw MissingObjectError("The component is not attached to a scene object.");
    return Ref<SceneObject>(_owner);
}

Transform& Component::transform() const {
    return sceneObject()->transform();
}

const std::string& Component::objectName() const {
    return _owner ? _owner->name() : name();
}

bool Component::CompareTag(const std::string& tag) const {
    return sceneObject()->CompareTag(tag);
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    ThrowIfDestroyed();
    _enabled = value;
    // The engine reads _enabled, so the flag must be stored first.
    if (Engine* engine = Engine::TryInstance()) engine->BehaviourEnabledChanged(*this);
}

}  // namespace platform

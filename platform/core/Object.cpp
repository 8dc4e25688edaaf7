/*
 * Numbers objects and hands destruction to the engine when one exists, otherwise completing it
 * here at once.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _id(g_nextInstanceId++) {}
Object::~Object() = default;

void Object::ThrowIfDestroyed() const {
    if (_destroyed)
        throw MissingObjectError("The object '" + _name + "' of type '" + TypeRegistry::NameOf(typeid(*this)) +
                                 "' has been destroyed but is still being accessed.");
}

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (Engine* engine = Engine::TryInstance()) {
        engine->QueueDestroy(*object, delay);
    } else {
        // Without an engine there is no queue to wait in, so the delay is ignored.
        DestroyImmediate(object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (Engine* engine = Engine::TryInstance()) {
        engine->DestroyNow(*object);
    } else {
        // Set before the callback, so a nested Destroy on this object returns at the IsAlive test
        // instead of calling OnObjectDestroyed again.
        object->_destroyed = true;
        CallGuarded([&] { object->OnObjectDestroyed(); });
    }
}

}  // namespace platform

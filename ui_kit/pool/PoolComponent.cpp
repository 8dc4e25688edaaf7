/*
 * Follows the weak link at each call, so Unspawn decides only then whether the object goes back or
 * is destroyed.
 */
#include "ui_kit/pool/PoolComponent.h"

#include "platform/core/SceneObject.h"
#include "ui_kit/pool/Pool.h"

Pool* PoolComponent::GetPool() const {
    std::shared_ptr<Pool*> pool = _pool.lock();
    return pool ? *pool : nullptr;
}

void PoolComponent::Unspawn() {
    platform::Ref<platform::SceneObject> object = sceneObject();
    if (Pool* pool = GetPool())
        pool->Unspawn(object);
    else
        platform::Object::Destroy(object.get());
}

/*
 * Finds or makes the pool of a template and spawns through it, while returning an object starts
 * from the marker on the object itself. GetPool reaches the registry through GetInstance at each
 * call, so a registry lost with its scene is rebuilt at the next spawn.
 */
#include "ui_kit/pool/UiPoolRegistry.h"

using platform::Ref;
using platform::SceneObject;

UiPoolRegistry& UiPoolRegistry::GetInstance() {
    if (!_instance) {
        Ref<SceneObject> object = SceneObject::Create("UiPoolRegistry");
        _instance = object->AddComponent<UiPoolRegistry>();
    }
    return *_instance;
}

Pool& UiPoolRegistry::GetPool(const Ref<platform::Object>& objectTemplate) {
    UiPoolRegistry& registry = GetInstance();
    auto it = registry._pools.find(objectTemplate);
    if (it != registry._pools.end()) return *it->second;
    auto pool = std::make_unique<Pool>(objectTemplate, Ref<platform::Transform>(&registry.transform()));
    return *registry._pools.emplace(objectTemplate, std::move(pool)).first->second;
}

Ref<SceneObject> UiPoolRegistry::Spawn(const Ref<platform::Object>& objectTemplate) {
    return GetPool(objectTemplate).Spawn();
}

void UiPoolRegistry::Unspawn(const Ref<SceneObject>& object) {
    if (!object) return;
    if (auto* marker = object->GetComponent<PoolComponent>()) {
        marker->Unspawn();
        return;
    }
    Object::Destroy(object.get());
}

void UiPoolRegistry::OnDestroy() {
    _pools.clear();
    // Only the registered instance clears the shared reference, so a registry placed by hand can
    // die without cutting off the live one.
    if (_instance.get() == this) _instance.Reset();
}

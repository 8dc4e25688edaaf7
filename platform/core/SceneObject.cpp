/*
 * Creates scene objects, attaches their components and keeps their active state in step with the
 * hierarchy. Each object has its own flag and a cached result that also counts its ancestors; a
 * change to the flag refreshes the cache over the subtree, and the objects that really flipped go
 * to the engine as one batch. Scene membership is stored on root objects alone, so questions about
 * the scene climb to the root first.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

Ref<SceneObject> SceneObject::Create(std::string name) {
    Engine& engine = Engine::Instance();
    Ref<SceneObject> object(new SceneObject());
    object->SetName(std::move(name));
    auto* transform = new Transform();
    transform->_owner = object.get();
    transform->_ownerKeep = object;
    // The transform is the first entry in the component list, ahead of everything Attach adds.
    object->_components.emplace_back(transform);
    object->_transform = transform;
    Scene& scene = SceneManager::GetActiveScene();
    object->_scene = &scene;
    scene._roots.push_back(object.get());
    // A new root has no parent to hold it back and its own flag starts true, so the cached state
    // is set directly.
    object->_activeInHierarchy = true;
    engine.RegisterObject(*object);
    return object;
}

SceneObject::~SceneObject() = default;

Transform& SceneObject::transform() const {
    ThrowIfDestroyed();
    return *_transform;
}

void SceneObject::SetLayer(int layer) {
    ThrowIfDestroyed();
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer is between 0 and 31, got " + std::to_string(layer));
    _layer = layer;
}

void SceneObject::SetActive(bool active) {
    ThrowIfDestroyed();
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform->parent();
    bool parentActive = parent ? parent->ownerOrNull()->activeInHierarchy() : true;
    std::vector<SceneObject*> changed;
    RefreshActiveInHierarchy(parentActive, changed);
    // Under an inactive parent only the own flag changes: nothing flips, and the engine hears
    // nothing until the parent is activated.
    if (changed.empty()) return;
    if (active) {
        Engine::Instance().Activated(changed);
    } else {
        Engine::Instance().Deactivated(changed);
    }
}

void SceneObject::ActivateTogether(const std::vector<SceneObject*>& objects) {
    std::vector<SceneObject*> changed;
    for (SceneObject* o : objects) {
        // Null, destroyed and already active entries are skipped.
        if (!o || !o->IsAlive() || o->_activeSelf) continue;
        o->_activeSelf = true;
        Transform* parent = o->_transform->parent();
        // A parent and its child may both be listed, in either order, and each is collected once.
        // Given child then parent, the child's refresh finds an inactive parent and adds nothing,
        // and the parent's refresh then adds both.
        o->RefreshActiveInHierarchy(parent ? parent->ownerOrNull()->activeInHierarchy() : true, changed);
    }
    if (!changed.empty()) Engine::Instance().Activated(changed);
}

// Pre-order over the subtree with a stack of its own, so that no depth of hierarchy exhausts the
// thread's stack.
void SceneObject::RefreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    std::vector<std::pair<SceneObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        auto [o, above] = stack.back();
        stack.pop_back();
        // An active child of an inactive object gets false here and passes false on to its own
        // children.
        bool now = above && o->_activeSelf;
        if (now != o->_activeInHierarchy) {
            Transform::HierarchyChanged();
            o->_activeInHierarchy = now;
            changed.push_back(o);
        }
        const auto& children = o->_transform->children();
        // Pushed last to first, so that the first child is popped first: children A, B go on as B,
        // A, and A's whole subtree is visited before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.emplace_back((*child)->ownerOrNull(), now);
    }
}

bool SceneObject::persistent() const {
    return scene() == &SceneManager::PersistentScene();
}

Scene* SceneObject::scene() const {
    ThrowIfDestroyed();
    // Children carry a null _scene, so the answer has to come from the root.
    const Transform* t = _transform;
    while (t->parent()) t = t->parent();
    return t->ownerOrNull()->_scene;
}

void SceneObject::SetPersistent(bool persistent) {
    ThrowIfDestroyed();
    // Called on a child, this moves the whole hierarchy, since only the root is listed in a scene.
    // Passing false moves it to whichever scene is active now.
    SceneObject& root = *_transform->root().ownerOrNull();
    Scene& target = persistent ? SceneManager::PersistentScene() : SceneManager::GetActiveScene();
    if (root._scene == &target) return;
    if (root._scene) root._scene->RemoveRoot(root);
    root._scene = &target;
    target._roots.push_back(&root);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) return nullptr;
    if (!TypeRegistry::IsAssignable(type.type, typeid(Component)) && !type.factory) return nullptr;
    Object* made = type.factory();
    auto* component = dynamic_cast<Component*>(made);
    if (!component) {
        // The Ref takes the object that turned out not to be a component and lets go of it at the
        // end of the block.
        Ref<Object> drop(made);
        return nullptr;
    }
    return Attach(component);
}

Component* SceneObject::Attach(Component* component) {
    // Held before the checks, so that a throw below does not leave the new component without a
    // holder.
    Ref<Component> keep(component);
    ThrowIfDestroyed();
    if (component->_owner) throw std::logic_error("The component is already attached to a scene object.");
    component->_owner = this;
    component->_ownerKeep = Ref<Object>(this);
    _components.push_back(keep);
    // Comes last because OnCreate may run inside this call and must already find its owner and its
    // place in the list.
    Engine::Instance().ComponentAttached(*this, *component);
    return component;
}

void SceneObject::ForEachLiveObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    Engine::Instance().ForEachLiveObject(includeInactive, visit);
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    Ref<SceneObject> found;
    ForEachLiveObject(false, [&](SceneObject& o) {
        if (o.name() == name) found = Ref<SceneObject>(&o);
        // Returning false ends the walk, so the first match wins. Objects inactive in the
        // hierarchy are not visited.
        return !found;
    });
    return found;
}

}  // namespace platform

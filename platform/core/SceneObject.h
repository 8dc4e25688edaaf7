#pragma once
// SceneObject: a named object of a scene with a layer, a tag, an own active flag, a Transform
// and components in attachment order. Create() puts it in the active scene (as a root).
//
// Lifecycle decisions (tested in tests/platform/core):
// - AddComponent on an object active in the hierarchy runs OnCreate and OnEnable inside the add;
//   on an inactive object they wait for its activation.
// - Activation runs every pending OnCreate of the subtree (parents first, then attachment order)
//   before any OnEnable, all inside SetActive. Deactivation disables every behaviour beneath at
//   once, in the same order.
// - Destroy is deferred to the after-update step of the frame; DestroyImmediate runs now. Either
//   way: OnDisable, then OnDestroy, children first, then the object is detached and reads as none.
// - SetPersistent(true) moves a root object to the persistent scene: it survives single loads.
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
struct TypeInfo;

class SceneObject : public Object {
public:
    // A new root object in the active scene, active, with a Transform.
    static Ref<SceneObject> Create(std::string name = "SceneObject");
    ~SceneObject() override;

    Transform& transform() const;
    int layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Activates several objects as one activation: every pending OnCreate of all their subtrees
    // runs (in the given order, parents first) before any OnEnable. For loading files with
    // several roots.
    static void ActivateTogether(const std::vector<SceneObject*>& objects);

    bool persistent() const;
    void SetPersistent(bool persistent);
    Scene* scene() const;

    // Adds a component of a registered type by its factory; null when the type has none.
    Component* AddComponent(const TypeInfo& type);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        return static_cast<T*>(Attach(detail::StepCallbacks::Declare(new T(std::forward<Args>(args)...))));
    }
    // Attaches a component created elsewhere (the asset loader's factories).
    Component* Attach(Component* component);

    template <class T>
    T* GetComponent() const {
        ThrowIfDestroyed();
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        ThrowIfDestroyed();
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        ThrowIfDestroyed();
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        ThrowIfDestroyed();
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            for (T* c : o.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        ThrowIfDestroyed();
        for (const Transform* t = &transform(); t; t = t->parent()) {
            const SceneObject& o = *t->ownerOrNull();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (T* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<Ref<Component>>& components() const { return _components; }

    // First component of type T on an object active in the hierarchy (pending destruction
    // included), in creation order of the objects; null when there is none.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachLiveObject(includeInactive, [&](SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachLiveObject(includeInactive, [&](SceneObject& o) {
            for (T* c : o.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    static Ref<SceneObject> Find(std::string_view name);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class SceneManager;
    SceneObject() = default;
    // Pre-order walk; `visit` returns false to stop. Returns false when stopped.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform().children())
            if (!child->ownerOrNull()->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }
    static void ForEachLiveObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit);
    void RefreshActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);

    Transform* _transform = nullptr;
    std::vector<Ref<Component>> _components;
    int _layer = 0;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;  // roots only; children follow their root
    size_t _slot = SIZE_MAX;  // index in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
    return sceneObject()->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return sceneObject()->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return sceneObject()->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneObject()->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform

#pragma once
// Instantiate: copies of object templates (Prefab) and of live scene objects, with every form
// of placement. A copy is deep: the whole subtree, inactive objects included, every component
// through its type's field table; references that point into the original subtree point into
// the copy, others (assets, objects elsewhere) are kept. The root's name gets " (Clone)".
//
// Callbacks: the copy is built inactive, wired and placed; then, when the original's root is
// active, the copy's root is activated, which runs every OnCreate of the subtree (parents
// first, attachment order) before any OnEnable, all inside the call.
//
// Placement of the root:
// - (original): a template's root keeps its own local placement; a live original's copy takes
//   the original's world position and rotation and its local scale; the copy is a root of the
//   active scene.
// - (original, position, rotation): that world position and rotation.
// - (original, parent, worldPositionStays = false): under parent with the template's (or the
//   live original's) local placement; with worldPositionStays the world placement of the
//   default form is kept instead. A null parent means no parent.
// - (original, position, rotation, parent): under parent at that world position and rotation.
// Contract violations raise: a missing or destroyed original or parent (MissingObjectError), a
// live original with a component whose type is not registered with a factory
// (std::invalid_argument, before anything is made).
#include <type_traits>

#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"

namespace platform {

// What Instantiate copies: a template or a live scene object (an empty or destroyed Ref gives
// neither, and Instantiate raises).
struct Original {
    Original(const Prefab& from) : prefab(&from) {}
    Original(const Ref<Prefab>& from) : prefab(from ? from.get() : nullptr) {}
    Original(const SceneObject& from) : object(&from) {}
    Original(const Ref<SceneObject>& from) : object(from ? from.get() : nullptr) {}
    const Prefab* prefab = nullptr;
    const SceneObject* object = nullptr;
};

Ref<SceneObject> Instantiate(const Original& original);
Ref<SceneObject> Instantiate(const Original& original, const Vector3& position, const Quaternion& rotation);
Ref<SceneObject> Instantiate(const Original& original, Transform* parent, bool worldPositionStays = false);
Ref<SceneObject> Instantiate(const Original& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent);

// A copy of the component's object; returns the copy's counterpart of `original`.
namespace detail {
struct Placement {
    enum class Kind { Default, At, Under, AtUnder } kind = Kind::Default;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Transform* parent = nullptr;
    bool worldPositionStays = false;
};
Component* InstantiateComponent(const Component& original, const Placement& placement);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original) {
    return static_cast<T*>(detail::InstantiateComponent(original, {}));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, const Vector3& position,
                                                        const Quaternion& rotation) {
    return static_cast<T*>(
        detail::InstantiateComponent(original, {detail::Placement::Kind::At, position, rotation, nullptr, false}));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent,
                                                        bool worldPositionStays = false) {
    return static_cast<T*>(detail::InstantiateComponent(
        original, {detail::Placement::Kind::Under, {}, Quaternion::identity(), parent, worldPositionStays}));
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, const Vector3& position,
                                                        const Quaternion& rotation, Transform* parent) {
    return static_cast<T*>(
        detail::InstantiateComponent(original, {detail::Placement::Kind::AtUnder, position, rotation, parent, false}));
}

}  // namespace platform

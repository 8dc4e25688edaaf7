#pragma once
// Operations on scene objects and their transforms that the kit, the cheats and the gameplay call
// as if they were members: cloning a template under a parent, visiting and clearing children,
// naming an object by its place in the hierarchy, freeing material copies and small component
// look-ups. They keep no state.
//
// Decisions:
// - Children are visited from the last to the first, and each index is checked again before it
//   is used, so an action may detach or destroy the child it is given (or others).
// - GetChildren with a missing transform does nothing; the forms that take a Transform& or
//   SceneObject& require one. An empty predicate or action is a contract violation
//   (std::invalid_argument).
// - Freeing material copies destroys the copies that the renderer slots hold (materials whose
//   name holds "(Clone)" or "(Instance)") and empties those slots, so no renderer is left on a
//   destroyed material. It reads the slots as they are: asking a renderer for its per-object
//   materials would make copies of the shared ones only to destroy them, leaving renderers that
//   drew a shared material with nothing, so neither form makes copies and both free the same
//   slots. A shared material that is not a copy is never touched.
// - InstantiateInParent with saveOffests copies the template's rectangle offsets (a live
//   original's own; for a stored template those its copy carries from the file) to the clone
//   once it is placed. A template that is not a UI rectangle has no offsets: nothing is copied.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

struct SceneObjectExtensions {
    using ObjectPredicate = std::function<bool(platform::SceneObject&)>;
    using ObjectAction = std::function<void(platform::SceneObject&)>;

    // Clones the template, activates the clone and places it under `parent` (null: no parent)
    // with an identity local placement.
    static platform::Ref<platform::SceneObject> InstantiateInParent(const platform::Original& original,
                                                                    platform::Transform* parent,
                                                                    bool saveOffests = false);
    static platform::Ref<platform::SceneObject> InstantiateInParent(const platform::Original& original,
                                                                    platform::SceneObject& parent,
                                                                    bool saveOffests = false) {
        return InstantiateInParent(original, &parent.transform(), saveOffests);
    }
    // The clone's component of type T, or null when it has none.
    template <class T>
    static T* InstantiateInParent(const platform::Original& original, platform::Transform* parent,
                                  bool saveOffests = false) {
        return InstantiateInParent(original, parent, saveOffests)->template GetComponent<T>();
    }
    template <class T>
    static T* InstantiateInParent(const platform::Original& original, platform::SceneObject& parent,
                                  bool saveOffests = false) {
        return InstantiateInParent<T>(original, &parent.transform(), saveOffests);
    }

    // Parent first, then local rotation identity, position zero and scale one.
    static void InitializeParent(platform::Transform& transform, platform::Transform* parent);
    // The ancestors' names from the root down, each followed by the separator, then the object's
    // own name. A missing transform logs "Target transrom is null" and gives no result.
    static std::optional<std::string> GetFullHierarchyName(const platform::Transform* transform,
                                                           std::string_view separator = "->");

    static void GetChildren(platform::Transform* transform, const ObjectPredicate& predicate,
                            const ObjectAction& action);
    template <class T>
    static void GetChildren(platform::Transform& transform, const std::function<bool(T&)>& predicate,
                            const std::function<void(T&)>& action) {
        Require(predicate, action);
        for (int i = transform.childCount() - 1; i >= 0; --i) {
            if (i >= transform.childCount()) continue;
            T* component = transform.GetChild(i).GetComponent<T>();
            if (component && predicate(*component)) action(*component);
        }
    }
    // Detaches each child that passes the predicate, then destroys it (last child first).
    static void RemoveAllChildren(platform::Transform& transform, const ObjectPredicate& predicate);
    static void RemoveAllChildren(platform::Transform& transform);

    // A new empty object under the parent (world placement kept while re-parenting), then local
    // position zero and scale one; its rotation is not reset.
    static platform::Ref<platform::SceneObject> CreateEmptyChild(platform::SceneObject& parent, std::string name);

    static void DestroyWithMaterials(platform::SceneObject& object);
    // Frees the material copies of the object's renderer and of every renderer of the object and
    // its active descendants.
    static void ClearMaterials(platform::SceneObject& object, bool isShared = false);
    static void ClearSharedMaterials(platform::SceneObject& object) { ClearMaterials(object, true); }
    // Nothing for a missing renderer.
    static void ClearRendererMaterials(platform::Renderer* renderer, bool isShared);
    static bool checkMaterialIsCloneOrInstance(const platform::Material* material);

    // The object's transform as a UI rectangle, or null when it is not one.
    static platform::ui::RectTransform* UiRect(const platform::SceneObject& object) {
        return platform::ui::RectTransform::Of(object);
    }
    static bool GetActive(const platform::SceneObject& object) { return object.activeInHierarchy(); }
    template <class T>
    static T* EnsureComponent(platform::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
    // Without inactive objects, the engine's search of the object and its descendants; with them,
    // the first found among all of them.
    template <class T>
    static T* GetComponentInChildren(const platform::SceneObject& object, bool includeInactive) {
        return object.GetComponentInChildren<T>(includeInactive);
    }
    // The object's own components of type T, then those of each child's subtree in child order
    // (depth first, inactive objects included); empty for a missing object.
    template <class T>
    static std::vector<T*> GetComponentsInChildHierarchy(const platform::SceneObject* object) {
        if (!object || !object->IsAlive()) return {};
        return object->GetComponentsInChildren<T>(true);
    }

private:
    template <class P, class A>
    static void Require(const P& predicate, const A& action) {
        if (!predicate) throw std::invalid_argument("The predicate is missing");
        if (!action) throw std::invalid_argument("The action is missing");
    }
};

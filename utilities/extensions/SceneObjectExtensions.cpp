/*
 * Clones, places, names, walks and frees scene objects. A clone gets a neutral local placement
 * from InitializeParent, and saved offsets are then written over it. The child walks count down
 * and hold each child by Ref while callbacks run. Material clean-up ends in
 * ClearRendererMaterials, which picks copies by name and has to run before the object is
 * destroyed.
 */
#include "utilities/extensions/SceneObjectExtensions.h"

#include <stdexcept>

#include "utilities/logger/VxLog.h"

using platform::Ref;
using platform::SceneObject;
using platform::Transform;

Ref<SceneObject> SceneObjectExtensions::InstantiateInParent(const platform::Original& original, Transform* parent,
                                                            bool saveOffests) {
    Ref<SceneObject> clone = platform::Instantiate(original);
    std::optional<std::pair<platform::Vector2, platform::Vector2>> offsets;
    if (saveOffests) {
        // Without a live original the offsets come from the fresh clone, so they must be read
        // before InitializeParent resets its placement.
        const platform::ui::RectTransform* source = original.object ? platform::ui::RectTransform::Of(*original.object)
                                                                    : platform::ui::RectTransform::Of(*clone);
        if (source) offsets.emplace(source->offsetMin(), source->offsetMax());
    }
    clone->SetActive(true);
    InitializeParent(clone->transform(), parent);
    if (auto* rect = platform::ui::RectTransform::Of(*clone); rect && offsets) {
        rect->SetOffsetMin(offsets->first);
        rect->SetOffsetMax(offsets->second);
    }
    return clone;
}

void SceneObjectExtensions::InitializeParent(Transform& transform, Transform* parent) {
    // The parent comes first because the local values below are relative to it.
    transform.SetParent(parent);
    transform.SetLocalRotation(platform::Quaternion::identity());
    transform.SetLocalPosition(platform::Vector3::zero());
    transform.SetLocalScale(platform::Vector3::one());
}

std::optional<std::string> SceneObjectExtensions::GetFullHierarchyName(const Transform* transform,
                                                                       std::string_view separator) {
    if (!transform || !transform->IsAlive()) {
        VxLog::LogError("Target transrom is null");
        return std::nullopt;
    }
    std::vector<const Transform*> ancestors;
    // Collected from the nearest parent up, then read in reverse: for C under B under A the list
    // is B, A and the result "A->B->C" with the separator "->". A root object yields just its own
    // name.
    for (const Transform* t = transform->parent(); t; t = t->parent()) ancestors.push_back(t);
    std::string name;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        name += (*it)->objectName();
        name += separator;
    }
    name += transform->objectName();
    return name;
}

void SceneObjectExtensions::GetChildren(Transform* transform, const ObjectPredicate& predicate,
                                        const ObjectAction& action) {
    // Tested before the callbacks, so a missing transform returns quietly even when the predicate
    // or action is empty.
    if (!transform || !transform->IsAlive()) return;
    Require(predicate, action);
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        // With 4 children, if the action at index 3 removes the last two, the count drops to 2,
        // index 2 is skipped and the walk goes on at 1.
        if (i >= transform->childCount()) continue;
        Ref<SceneObject> child = transform->GetChild(i).sceneObject();
        if (child && predicate(*child)) action(*child);
    }
}

void SceneObjectExtensions::RemoveAllChildren(Transform& transform, const ObjectPredicate& predicate) {
    if (!predicate) throw std::invalid_argument("The predicate is missing");
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        if (i >= transform.childCount()) continue;
        Ref<SceneObject> child = transform.GetChild(i).sceneObject();
        if (!predicate(*child)) continue;
        // Detaching takes the child out of childCount here, whenever the destruction itself takes
        // effect; the Ref holds the child between the two calls.
        child->transform().SetParent(nullptr);
        platform::Object::Destroy(child.get());
    }
}

void SceneObjectExtensions::RemoveAllChildren(Transform& transform) {
    RemoveAllChildren(transform, [](SceneObject&) { return true; });
}

Ref<SceneObject> SceneObjectExtensions::CreateEmptyChild(SceneObject& parent, std::string name) {
    Ref<SceneObject> child = SceneObject::Create(std::move(name));
    child->transform().SetParent(&parent.transform(), true);
    child->transform().SetLocalPosition(platform::Vector3::zero());
    child->transform().SetLocalScale(platform::Vector3::one());
    return child;
}

void SceneObjectExtensions::DestroyWithMaterials(SceneObject& object) {
    // Materials go first, while the renderers that lead to them are still alive;
    // ClearRendererMaterials skips dead ones.
    ClearMaterials(object);
    platform::Object::Destroy(&object);
}

void SceneObjectExtensions::ClearMaterials(SceneObject& object, bool isShared) {
    ClearRendererMaterials(object.GetComponent<platform::Renderer>(), isShared);
    for (platform::Renderer* renderer : object.GetComponentsInChildren<platform::Renderer>())
        ClearRendererMaterials(renderer, isShared);
}

void SceneObjectExtensions::ClearRendererMaterials(platform::Renderer* renderer, bool /*isShared*/) {
    if (!renderer || !renderer->IsAlive()) return;
    std::vector<Ref<platform::Material>> slots = renderer->sharedMaterials();
    bool changed = false;
    for (Ref<platform::Material>& slot : slots) {
        if (!checkMaterialIsCloneOrInstance(slot.get())) continue;
        platform::Object::DestroyImmediate(slot.get());
        slot = nullptr;
        changed = true;
    }
    // `slots` is a local copy, so the emptied entries reach the renderer only through this call.
    if (changed) renderer->SetSharedMaterials(std::move(slots));
}

bool SceneObjectExtensions::checkMaterialIsCloneOrInstance(const platform::Material* material) {
    if (!material || !material->IsAlive()) return false;
    const std::string& name = material->name();
    // The marker may stand anywhere in the name and case matters: "Wood (Instance)" counts as a
    // copy, "Wood (clone)" does not.
    return name.find("(Clone)") != std::string::npos || name.find("(Instance)") != std::string::npos;
}

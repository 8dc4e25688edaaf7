/*
 * Makes the copies behind every form of Instantiate. The public overloads only pack their
 * arguments into a Placement; Copy then chooses FromPrefab, which creates objects from parsed file
 * content, or FromLive, which clones an existing subtree. Both position the new root through
 * Place. The component form clones the component's whole owner with FromLive and uses the map of
 * originals to copies to find the matching component.
 */
#include "platform/assets/Instantiate.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

using detail::Placement;

// Places a root that sits at the top level with its template's local placement; `world*` is
// the placement of the default form.
void Place(SceneObject& root, const Placement& p, const Vector3& worldPosition, const Quaternion& worldRotation) {
    Transform& t = root.transform();
    // Checked before the root is moved, so a destroyed parent raises whatever the placement kind.
    if (p.parent) p.parent->ThrowIfDestroyed();
    switch (p.kind) {
        case Placement::Kind::Default:
            t.SetPositionAndRotation(worldPosition, worldRotation);
            break;
        case Placement::Kind::At:
            t.SetPositionAndRotation(p.position, p.rotation);
            break;
        case Placement::Kind::Under:
            // To keep the world placement it must be set before SetParent, which then preserves
            // it. With worldPositionStays false and a parent given, the root's local placement is
            // left as it is and simply counts relative to the parent.
            if (p.worldPositionStays || !p.parent) t.SetPositionAndRotation(worldPosition, worldRotation);
            if (p.parent) t.SetParent(p.parent, p.worldPositionStays);
            break;
        case Placement::Kind::AtUnder:
            // Parent first, world placement second: SetParent with false keeps the local values,
            // so the other order would shift the root away from the requested position.
            if (p.parent) t.SetParent(p.parent, false);
            t.SetPositionAndRotation(p.position, p.rotation);
            break;
    }
}

Ref<SceneObject> FromPrefab(const Prefab& prefab, const Placement& placement) {
    const SceneFile& file = prefab.file();
    auto roots = file.Create([&](SceneObject& root) {
        root.SetName(root.name() + " (Clone)");
        Transform& t = root.transform();
        // The root has no parent yet, so its local placement is also its world placement and can
        // be passed as such.
        Place(root, placement, t.localPosition(), t.localRotation());
    });
    // A template has exactly one root, so the first one is the whole copy.
    return roots.front();
}

// Puts each object before its descendants. FromLive depends on this order to find a parent's copy
// already made when it reaches the child.
void CollectPreOrder(const SceneObject& object, std::vector<const SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectPreOrder(*child->ownerOrNull(), out);
}

// References to the original's objects and components become references to the copy's.
class CopyRemapper : public ReferenceResolver {
public:
    // From each original object, transform and component to its copy. FromLive fills it while
    // building and can hand it to the caller at the end.
    std::unordered_map<const Object*, Ref<Object>> map;
    Ref<Object> Remap(const Ref<Object>& source) override {
        // A reference that is not in the map points outside the copied subtree, or is empty, and
        // is returned unchanged.
        auto it = map.find(source.get());
        return it == map.end() ? source : it->second;
    }
};

// Works in passes: check every component type, create the objects, create the components, copy the
// fields, place the root, activate. If `counterparts` is given, it receives the map from originals
// to copies.
Ref<SceneObject> FromLive(const SceneObject& original, const Placement& placement,
                          std::unordered_map<const Object*, Ref<Object>>* counterparts) {
    original.ThrowIfDestroyed();
    std::vector<const SceneObject*> order;
    CollectPreOrder(original, order);
    // Component k of object i has its type at types[i][k - 1]. The loops over components start at
    // 1, and the transform is copied by hand in the object pass instead.
    std::vector<std::vector<const TypeInfo*>> types(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& components = order[i]->components();
        for (size_t k = 1; k < components.size(); ++k) {
            const Component& component = *components[k];
            const TypeInfo* info = TypeRegistry::FindFor(component);
            if (!info || !info->factory)
                throw std::invalid_argument("Cannot instantiate '" + original.name() + "': the component " +
                                            TypeRegistry::NameOf(typeid(component)) + " of '" + order[i]->name() +
                                            "' is not registered with a factory");
            types[i].push_back(info);
        }
    }

    CopyRemapper remapper;
    std::vector<Ref<SceneObject>> made(order.size());
    try {
        for (size_t i = 0; i < order.size(); ++i) {
            const SceneObject& source = *order[i];
            Ref<SceneObject> copy = SceneObject::Create(i == 0 ? source.name() + " (Clone)" : source.name());
            if (i == 0) {
                // The root goes inactive before children and components are added, so they join an
                // inactive hierarchy and don't start before their fields are filled. The
                // original's active state is applied to the root only at the end.
                copy->SetActive(false);
            } else {
                // at() finds the parent because of the pre-order: for a root with child A and
                // grandchild B, the order is root, A, B, and A is in the map when B looks for it.
                SceneObject& parent = *remapper.map.at(source.transform().parent()->ownerOrNull()).As<SceneObject>();
                copy->transform().SetParent(&parent.transform(), false);
                if (!source.activeSelf()) copy->SetActive(false);
            }
            copy->SetLayer(source.layer());
            copy->SetTag(source.tag());
            const Transform& from = source.transform();
            Transform& to = copy->transform();
            to.SetLocalPosition(from.localPosition());
            to.SetLocalRotation(from.localRotation());
            to.SetLocalScale(from.localScale());
            remapper.map[&source] = Ref<Object>(copy.get());
            remapper.map[&from] = Ref<Object>(&to);
            made[i] = std::move(copy);
        }
        // Fields are not copied in this pass, since a field may refer to a component made later.
        // For example, a component on object 0 can refer to one on object 2, which has no
        // counterpart in the map until this loop has finished.
        for (size_t i = 0; i < order.size(); ++i) {
            const auto& components = order[i]->components();
            for (size_t k = 1; k < components.size(); ++k) {
                // The Ref owns the factory's product until it is attached, so it is released if
                // the check below throws.
                Ref<Object> object(types[i][k - 1]->factory());
                auto* component = dynamic_cast<Component*>(object.get());
                if (!component)
                    throw std::invalid_argument("Cannot instantiate '" + original.name() + "': the factory of " +
                                                types[i][k - 1]->fullName + " does not make a component");
                // Set before Attach, so the copy of a disabled behaviour is already disabled when
                // it joins its object. The static_cast relies on the factory making the same type
                // as the source component.
                if (auto* source = dynamic_cast<const Behaviour*>(components[k].get()); source && !source->enabled())
                    static_cast<Behaviour*>(component)->SetEnabled(false);
                made[i]->Attach(component);
                remapper.map[components[k].get()] = object;
            }
        }
        FieldContext context(remapper);
        for (size_t i = 0; i < order.size(); ++i) {
            const auto& from = order[i]->components();
            const auto& to = made[i]->components();
            for (size_t k = 1; k < from.size(); ++k) {
                const TypeInfo& info = *types[i][k - 1];
                // Each component is visited twice with the same field table: once to capture the
                // original's values, once to apply them to the copy. The context carries the
                // remapper, which redirects references into the copied subtree. VisitFields takes
                // a non-const object, hence the const_cast for the capture.
                FieldVisitor capture = FieldVisitor::Capturer(context);
                info.VisitFields(const_cast<Component&>(*from[k]), capture);
                FieldVisitor apply = FieldVisitor::Applier(capture, context);
                info.VisitFields(*to[k], apply);
                apply.FinishApply();
            }
        }
        const Transform& t = original.transform();
        // The original's world placement is passed, as the copy has no parent yet; its local scale
        // was copied earlier.
        Place(*made[0], placement, t.position(), t.rotation());
    } catch (...) {
        // made[0] is still empty if creating the first object failed, and then there is nothing to
        // destroy.
        if (made[0]) Object::DestroyImmediate(made[0].get());
        throw;
    }
    // Moved out only here, after the last use of the remapper.
    if (counterparts) *counterparts = std::move(remapper.map);
    Ref<SceneObject> root = made[0];
    // Outside the try block: the cleanup above covers the building of the copy, not the callbacks
    // that activation runs.
    if (original.activeSelf()) root->SetActive(true);
    return root;
}

Ref<SceneObject> Copy(const Original& original, const Placement& placement) {
    if (original.prefab) return FromPrefab(*original.prefab, placement);
    if (original.object) return FromLive(*original.object, placement, nullptr);
    throw MissingObjectError("The object to instantiate is missing or has been destroyed.");
}

}  // namespace

Ref<SceneObject> Instantiate(const Original& original) {
    return Copy(original, {});
}

Ref<SceneObject> Instantiate(const Original& original, const Vector3& position, const Quaternion& rotation) {
    return Copy(original, {Placement::Kind::At, position, rotation, nullptr, false});
}

Ref<SceneObject> Instantiate(const Original& original, Transform* parent, bool worldPositionStays) {
    // The Under placement ignores position and rotation, so the values given for them have no
    // effect.
    return Copy(original, {Placement::Kind::Under, {}, Quaternion::identity(), parent, worldPositionStays});
}

Ref<SceneObject> Instantiate(const Original& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    return Copy(original, {Placement::Kind::AtUnder, position, rotation, parent, false});
}

// Copies the owner with its whole subtree, not the component alone. A Transform works as the
// original too, because FromLive also enters transforms in the map.
Component* detail::InstantiateComponent(const Component& original, const Placement& placement) {
    original.ThrowIfDestroyed();
    SceneObject* owner = original.ownerOrNull();
    if (!owner) throw MissingObjectError("The component to instantiate is not attached to a scene object.");
    std::unordered_map<const Object*, Ref<Object>> counterparts;
    Ref<SceneObject> copy = FromLive(*owner, placement, &counterparts);
    auto it = counterparts.find(&original);
    return it == counterparts.end() ? nullptr : dynamic_cast<Component*>(it->second.get());
}

}  // namespace platform

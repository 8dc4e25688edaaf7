#pragma once
// Entity: the marker component of an entity. It records the entity components of its scene object by
// run-time class, and after all per-frame updates of a frame in which one of them started, was enabled,
// disabled or destroyed it recomputes the set of enabled classes once and announces the change through
// the entities container. An idle entity costs one flag test per frame.
//
// Decisions:
// - The record holds at most one component per class: a second one of a class (found at creation, or
//   one that starts later) is refused with an error line naming the object and the class, and takes no
//   part in the entity's selection. A component added later by any means joins the record when it
//   starts; a destroyed one leaves it.
// - EnableComponent<T> on an entity without a T is a contract violation: it raises
//   std::invalid_argument naming the object and the class. DisableComponent<T> does nothing then.
// - While the scene object is inactive the entity is unregistered; a recomputation due then is dropped
//   (the components mark it again when they are enabled).
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "architecture/ecs/ComponentSet.h"
#include "architecture/ecs/EntityComponent.h"
#include "architecture/ecs/OrderedSet.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace Tessaly::Core {

class EntitiesContainer;

class Entity final : public platform::Behaviour {
public:
    Entity();
    ~Entity() override;

    // Set by components when they start, are enabled, disabled or destroyed; consumed after all
    // per-frame updates.
    bool NeedToUpdateRegistration = false;

    // The classes of the components that were enabled at the last recomputation.
    const ComponentSet& EnabledComponents() const { return _enabledComponents; }

    template <class T>
    T* EComponent() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    // The existing T, or a new one added to the scene object and recorded.
    template <class T>
    T* AddEComponent() {
        if (T* existing = EComponent<T>()) return existing;
        T* added = sceneObject()->template AddComponent<T>();
        Record(*added);
        return added;
    }
    template <class T>
    void EnableComponent() {
        T* component = EComponent<T>();
        if (!component)
            throw std::invalid_argument("[Entity]: " + objectName() + " has no " +
                                        platform::TypeRegistry::NameOf(typeid(T)) + " component to enable");
        component->Enable();
    }
    template <class T>
    void DisableComponent() {
        if (T* component = EComponent<T>()) component->Disable();
    }

    // The entities container and the systems that hold this entity.
    SetMemberships& memberships() { return _memberships; }

private:
    friend class EntityComponent<void>;
    EntityComponent<>* Find(std::type_index type) const;
    // Records the component under its run-time class unless another of the class is recorded.
    void Record(EntityComponent<>& component);
    void Forget(const EntityComponent<>& component);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

    platform::Ref<EntitiesContainer> _entitiesContainer;
    std::vector<std::pair<std::type_index, platform::Ref<EntityComponent<>>>> _allComponents;
    ComponentSet _enabledComponents;
    SetMemberships _memberships;
};

}  // namespace Tessaly::Core

#pragma once
// EntityComponent<T>: the base of every entity component (`class CSpeed : public EntityComponent<CSpeed>`),
// the data of an entity; EntityComponent<> is the common base the entity records. At most one per
// class on a scene object.
//
// Lifecycle (the engine callbacks are final here; subclasses use the three hooks): at creation
// OnComponentCreation; when enabled OnComponentEnable, then the parent entity (once known) is marked
// for recomputation; at start the Entity of the scene object is found or added, becomes the parent,
// records the component and is marked; when disabled LifetimeDisposables is cleared, the parent is
// marked, then OnComponentDisable runs; at destruction LifetimeDisposables is disposed (what a disabled
// component subscribed ends too) and the parent entity forgets the component and is marked, so systems
// stop seeing a destroyed component at the end of that frame.
#include <typeindex>
#include <vector>

#include "architecture/ecs/OrderedSet.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/rx/Disposable.h"

namespace Tessaly::Core {

class Entity;

template <class T = void>
class EntityComponent;

template <>
class EntityComponent<void> : public platform::Behaviour {
public:
    ~EntityComponent() override;

    // Cleared (not disposed) when the component is disabled.
    platform::rx::CompositeDisposable LifetimeDisposables;

    // The parent entity; null before the component has started.
    Tessaly::Core::Entity* Entity() const;
    // Set the enabled flag only when it differs.
    void Enable();
    void Disable();

    // The component systems that list this component.
    SetMemberships& memberships() { return _memberships; }

protected:
    EntityComponent() = default;

    virtual void OnComponentCreation() {}
    virtual void OnComponentEnable() {}
    virtual void OnComponentDisable() {}
    // After the component's subscriptions are gone: let go of whatever refers back to it.
    virtual void OnComponentDestroy() {}

private:
    void OnCreate() final;
    void OnStart() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void OnUpdate() final {}
    void OnAfterUpdate() final {}
    void OnPhysicsStep() final {}
    void MarkParent();

    platform::Ref<Tessaly::Core::Entity> _parentEntity;
    SetMemberships _memberships;
};

// The registered entities whose enabled classes contain `type`.
std::vector<platform::Ref<Entity>> EntitiesWithComponent(std::type_index type);

template <class T>
class EntityComponent : public EntityComponent<void> {
public:
    // The registered entities on which a T is enabled.
    static std::vector<platform::Ref<Tessaly::Core::Entity>> GetAllEntities() {
        return EntitiesWithComponent(typeid(T));
    }

protected:
    EntityComponent() = default;
};

}  // namespace Tessaly::Core

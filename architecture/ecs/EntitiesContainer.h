#pragma once
// EntitiesContainer: every entity whose Entity component is enabled, and the announcements systems
// follow: EntityRegistered when one joins, EntityRegistrationUpdated after a registered entity's
// enabled classes were recomputed, EntityUnregistered when one leaves. Announcements are delivered
// synchronously, in subscription order, from the engine callback that causes them. The single instance
// lives on a persistent object "EntitiesContainer" made on first use (Singleton).
#include <typeindex>
#include <vector>

#include "architecture/Singleton.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/OrderedSet.h"
#include "platform/rx/ReactiveCommand.h"

namespace Tessaly::Core {

class EntitiesContainer : public Singleton<EntitiesContainer> {
public:
    platform::rx::ReactiveCommand<platform::Ref<Entity>> EntityRegistered;
    platform::rx::ReactiveCommand<platform::Ref<Entity>> EntityRegistrationUpdated;
    platform::rx::ReactiveCommand<platform::Ref<Entity>> EntityUnregistered;

    const OrderedSet<Entity>& RegisteredEntities() const { return _registeredEntities; }

    // Adds the entity and announces it, when it is not registered yet.
    void RegisterEntity(Entity& entity);
    // Removes the entity and announces it, when it is registered.
    void UnregisterEntity(Entity& entity);
    // Announces the recomputed entity, when it is registered.
    void UpdateEntityRegistration(Entity& entity);
    std::vector<platform::Ref<Entity>> GetAllEntitiesWithComponent(std::type_index componentType) const;

private:
    OrderedSet<Entity> _registeredEntities;
};

}  // namespace Tessaly::Core

#pragma once
// OnEntitySystem: a system over the entities whose enabled component classes include all of its
// required classes and none of its excluded ones. The selection comes from the class attributes
// OnEntitiesWithComponents / OnEntitiesWithoutComponents, then AdditionalRequiredComponents and
// AdditionalExcludedComponents, built once at creation.
//
// After OnSystemEnable has completed, the system takes every suited registered entity (the whole set
// is filled before the first OnEntityRegistered), then follows the entities container: an entity
// that joins or whose enabled classes change is taken when it is suited and not yet served, and
// dropped when it is served and no longer suited or when it leaves the container. Each served entity
// has its own subscription group (AddToEntityDisposable), disposed when the entity stops being served.
// A disable drops every entity without OnEntityUnregistered; the next enable starts again from the
// container's current entities.
//
// Decisions: an entity leaves the system when it is served and leaves the container, whatever its
// enabled classes say. AddToEntityDisposable for an entity the system does not serve disposes the
// subscription at once, so nothing outlives the membership it was made for. An error in
// OnEntityRegistered or OnEntityUnregistered is written to the log and the membership is kept right.
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "architecture/ecs/BaseSystem.h"
#include "architecture/ecs/ComponentSet.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/OrderedSet.h"
#include "platform/rx/Disposable.h"

namespace Tessaly::Core {

class EntitiesContainer;

class OnEntitySystem : public BaseSystem {
public:
    ~OnEntitySystem() override;

    const OrderedSet<Entity>& AffectedEntities() const { return _affectedEntities; }
    const ComponentSet& RequiredComponents() const { return _requiredComponents; }
    const ComponentSet& ExcludedComponents() const { return _excludedComponents; }
    bool IsEntitySuited(const Entity& entity) const;

    // Ties the subscription to the entity's membership in this system.
    void AddToEntityDisposable(Entity& entity, const platform::rx::Subscription& subscription);

protected:
    OnEntitySystem();

    virtual void OnEntityRegistered(Entity& /*entity*/) {}
    virtual void OnEntityUnregistered(Entity& /*entity*/) {}
    virtual std::optional<std::vector<std::type_index>> AdditionalRequiredComponents() { return std::nullopt; }
    virtual std::optional<std::vector<std::type_index>> AdditionalExcludedComponents() { return std::nullopt; }

    void CreationStep() override;
    void EnableStep() override;
    platform::Task<> Initialization(platform::CancellationToken token) override;
    void DisableStep() override;

private:
    void Take(Entity& entity);
    void Drop(Entity& entity);
    // The entity's subscription group in this system, or null.
    platform::rx::CompositeDisposable* GroupOf(Entity& entity);
    void CreateGroup(Entity& entity);
    void DisposeGroup(Entity& entity);
    void DisposeAllGroups();

    OrderedSet<Entity> _affectedEntities;
    ComponentSet _requiredComponents;
    ComponentSet _excludedComponents;
    platform::Ref<EntitiesContainer> _entitiesContainer;
    // One group per served entity, found through the entity's membership entry for this vector;
    // groups are cleared and reused, so a join allocates nothing once the system has warmed up.
    struct EntityGroup {
        platform::Ref<Entity> entity;
        std::unique_ptr<platform::rx::CompositeDisposable> group;
    };
    std::vector<EntityGroup> _entitiesDisposables;
    std::vector<uint32_t> _freeGroups;
};

}  // namespace Tessaly::Core

/*
 * Carries a component's state change to the systems in two stages. Component callbacks only set a
 * flag on their parent entity; the entity's OnAfterUpdate turns the flag into a fresh class set
 * and passes it to the container, which announces it. Joining and leaving the container skip the
 * flag and are announced at once from the entity's own enable and disable.
 */
#include "architecture/ecs/Entity.h"

#include <algorithm>

#include "architecture/ecs/EntitiesContainer.h"
#include "platform/core/Log.h"

using namespace platform;

namespace Tessaly::Core {

namespace {

EntitiesContainer* LiveContainer() {
    // Shutdown is tested first because Instance() makes the container on first use.
    return EntitiesContainer::IsShuttingDown() ? nullptr : EntitiesContainer::Instance();
}

}  // namespace

// ---- EntityComponent<> ----

EntityComponent<>::~EntityComponent() = default;

Entity* EntityComponent<>::Entity() const {
    return _parentEntity.get();
}

void EntityComponent<>::Enable() {
    if (!enabled()) SetEnabled(true);
}

void EntityComponent<>::Disable() {
    if (enabled()) SetEnabled(false);
}

void EntityComponent<>::MarkParent() {
    if (_parentEntity.get()) _parentEntity->NeedToUpdateRegistration = true;
}

void EntityComponent<>::OnCreate() {
    OnComponentCreation();
}

void EntityComponent<>::OnEnable() {
    OnComponentEnable();
    MarkParent();
}

void EntityComponent<>::OnStart() {
    Tessaly::Core::Entity* entity = GetComponent<Tessaly::Core::Entity>();
    if (!entity) entity = sceneObject()->AddComponent<Tessaly::Core::Entity>();
    // Set even when Record refuses this component as a duplicate, and needed before MarkParent,
    // which does nothing without a parent.
    _parentEntity = entity;
    entity->Record(*this);
    MarkParent();
}

void EntityComponent<>::OnDisable() {
    LifetimeDisposables.Clear();
    MarkParent();
    OnComponentDisable();
}

void EntityComponent<>::OnDestroy() {
    // Also what was added while the component was disabled: nothing of a destroyed component stays
    // subscribed (a subscription that refers back to it would keep it for ever).
    LifetimeDisposables.Dispose();
    // Emptying the field first means later MarkParent calls do nothing, while the local Ref still
    // reaches the parent.
    if (Ref<Tessaly::Core::Entity> parent = std::exchange(_parentEntity, none); parent.get()) {
        parent->Forget(*this);
        parent->NeedToUpdateRegistration = true;
    }
    OnComponentDestroy();
}

std::vector<Ref<Entity>> EntitiesWithComponent(std::type_index type) {
    EntitiesContainer* container = LiveContainer();
    return container ? container->GetAllEntitiesWithComponent(type) : std::vector<Ref<Entity>>();
}

// ---- Entity ----

Entity::Entity() = default;
Entity::~Entity() = default;

EntityComponent<>* Entity::Find(std::type_index type) const {
    for (auto& [t, c] : _allComponents)
        if (t == type) return c.get();
    return nullptr;
}

void Entity::Record(EntityComponent<>& component) {
    // The key is the most derived class, so looking up a base class finds nothing.
    std::type_index type = typeid(component);
    EntityComponent<>* recorded = Find(type);
    // Normal after AddEComponent, which records at once; the component's own OnStart then records
    // it again.
    if (recorded == &component) return;
    if (recorded) {
        Log::Error("[Entity]: " + objectName() + " already has a " + TypeRegistry::NameOf(type) +
                   " component; the second one takes no part in the entity.");
        return;
    }
    _allComponents.emplace_back(type, Ref<EntityComponent<>>(&component));
}

void Entity::Forget(const EntityComponent<>& component) {
    // Matched by address, not class, so destroying a refused duplicate leaves the recorded
    // component in place.
    std::erase_if(_allComponents, [&](const auto& entry) { return entry.second.get() == &component; });
}

void Entity::OnCreate() {
    for (EntityComponent<>* component : GetComponents<EntityComponent<>>()) Record(*component);
    _entitiesContainer = LiveContainer();
}

void Entity::OnEnable() {
    // A new entity joins with an empty class set; systems that require a class can take it only
    // after the first recomputation.
    if (_entitiesContainer) _entitiesContainer->RegisterEntity(*this);
}

void Entity::OnDisable() {
    if (_entitiesContainer && !EntitiesContainer::IsShuttingDown()) _entitiesContainer->UnregisterEntity(*this);
}

void Entity::OnAfterUpdate() {
    if (!NeedToUpdateRegistration) return;
    // Reset before the announcement, so a mark set by a subscriber survives for the next pass.
    NeedToUpdateRegistration = false;
    if (!ownerOrNull() || !ownerOrNull()->activeSelf()) return;
    _enabledComponents.Clear();
    // With A enabled and B disabled, the set becomes {A}.
    for (auto& [type, component] : _allComponents)
        if (component && component->enabled()) _enabledComponents.Add(type);
    if (_entitiesContainer && !EntitiesContainer::IsShuttingDown()) _entitiesContainer->UpdateEntityRegistration(*this);
}

void Entity::OnDestroy() {
    _allComponents.clear();
    _entitiesContainer = none;
}

// ---- EntitiesContainer ----

void EntitiesContainer::RegisterEntity(Entity& entity) {
    // Added before the announcement, so subscribers already find the entity in the set; a repeated
    // call announces nothing.
    if (!_registeredEntities.Add(&entity)) return;
    EntityRegistered.Execute(Ref<Entity>(&entity));
}

void EntitiesContainer::UnregisterEntity(Entity& entity) {
    // Subscribers run when the entity is already out of the set.
    if (!_registeredEntities.Remove(&entity)) return;
    EntityUnregistered.Execute(Ref<Entity>(&entity));
}

void EntitiesContainer::UpdateEntityRegistration(Entity& entity) {
    if (!_registeredEntities.Contains(&entity)) return;
    EntityRegistrationUpdated.Execute(Ref<Entity>(&entity));
}

std::vector<Ref<Entity>> EntitiesContainer::GetAllEntitiesWithComponent(std::type_index componentType) const {
    std::vector<Ref<Entity>> found;
    // Scans every registered entity and reads the last computed classes, so a component enabled
    // this frame is missed until its entity's OnAfterUpdate.
    for (Entity& entity : _registeredEntities)
        if (entity.EnabledComponents().Contains(componentType)) found.emplace_back(&entity);
    return found;
}

}  // namespace Tessaly::Core

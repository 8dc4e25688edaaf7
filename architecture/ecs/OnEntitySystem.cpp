/*
 * Decides which entities a system serves and keeps one subscription group for each of them.
 * CreationStep fixes the class filter; Initialization fills the served set from the container,
 * then subscribes to its three events, which lead to Take and Drop. The served set and the group
 * table each have an entry in the entity's own memberships, keyed by the addresses of
 * _affectedEntities and _entitiesDisposables, so both entries must be added and removed together.
 */
#include "architecture/ecs/OnEntitySystem.h"

#include "architecture/ecs/EntitiesContainer.h"
#include "architecture/ecs/SystemAttributes.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace Tessaly::Core {

OnEntitySystem::OnEntitySystem() = default;
OnEntitySystem::~OnEntitySystem() {
    // Entities hold the address of _entitiesDisposables in their memberships, so those entries
    // must go before the vector does.
    DisposeAllGroups();
}

bool OnEntitySystem::IsEntitySuited(const Entity& entity) const {
    // Reads the classes from the entity's last recomputation, so a component enabled since then
    // does not count yet.
    const ComponentSet& enabled = entity.EnabledComponents();
    return enabled.ContainsAll(_requiredComponents) && !enabled.ContainsAny(_excludedComponents);
}

void OnEntitySystem::AddToEntityDisposable(Entity& entity, const rx::Subscription& subscription) {
    if (rx::CompositeDisposable* group = GroupOf(entity)) {
        group->Add(subscription);
    } else {
        subscription.Dispose();
    }
}

rx::CompositeDisposable* OnEntitySystem::GroupOf(Entity& entity) {
    uint32_t* index = entity.memberships().Find(&_entitiesDisposables);
    return index ? _entitiesDisposables[*index].group.get() : nullptr;
}

void OnEntitySystem::CreateGroup(Entity& entity) {
    if (GroupOf(entity)) return;
    uint32_t index;
    if (_freeGroups.empty()) {
        // The table grows only when no freed slot is left: three entities get 0, 1 and 2; once the
        // second leaves, the next one gets 1 and its emptied group.
        index = static_cast<uint32_t>(_entitiesDisposables.size());
        _entitiesDisposables.push_back({Ref<Entity>(&entity), std::make_unique<rx::CompositeDisposable>()});
    } else {
        index = _freeGroups.back();
        _freeGroups.pop_back();
        _entitiesDisposables[index].entity = &entity;
    }
    entity.memberships().Add(&_entitiesDisposables, index);
}

void OnEntitySystem::DisposeGroup(Entity& entity) {
    uint32_t* found = entity.memberships().Find(&_entitiesDisposables);
    if (!found) return;
    // Copied before Remove, which overwrites or drops the entry that found points to.
    const uint32_t index = *found;
    entity.memberships().Remove(&_entitiesDisposables);
    EntityGroup& slot = _entitiesDisposables[index];
    Ref<Entity> keep = std::move(slot.entity);
    slot.entity = none;
    _freeGroups.push_back(index);
    // Cleared, not disposed, because the next entity in this slot receives the same group object.
    slot.group->Clear();
}

void OnEntitySystem::DisposeAllGroups() {
    for (EntityGroup& slot : _entitiesDisposables)
        if (Ref<Entity> entity = slot.entity; entity.get()) DisposeGroup(*entity);
}

void OnEntitySystem::CreationStep() {
    BaseSystem::CreationStep();
    // The run-time class, so the derived system's own attributes and those of its registered bases
    // all add to one filter.
    std::type_index self = typeid(*this);
    for (auto* attribute : ClassAttributes<OnEntitiesWithComponents>(self))
        for (auto type : attribute->RequiredComponents()) _requiredComponents.Add(type);
    if (auto more = AdditionalRequiredComponents())
        for (auto type : *more) _requiredComponents.Add(type);
    for (auto* attribute : ClassAttributes<OnEntitiesWithoutComponents>(self))
        for (auto type : attribute->ExcludedComponents()) _excludedComponents.Add(type);
    if (auto more = AdditionalExcludedComponents())
        for (auto type : *more) _excludedComponents.Add(type);
    _entitiesContainer = EntitiesContainer::IsShuttingDown() ? nullptr : EntitiesContainer::Instance();
}

void OnEntitySystem::EnableStep() {
    // Initialization registers whatever the set holds, so an entity left from an earlier run would
    // be served even if no longer suited.
    _affectedEntities.Clear();
    BaseSystem::EnableStep();
}

void OnEntitySystem::Take(Entity& entity) {
    if (_affectedEntities.Contains(&entity)) return;
    Ref<Entity> keep(&entity);
    // The group must exist before the hook runs, or AddToEntityDisposable would dispose the hook's
    // subscriptions at once.
    CreateGroup(entity);
    CallGuarded([&] { OnEntityRegistered(entity); });
    _affectedEntities.Add(&entity);
}

void OnEntitySystem::Drop(Entity& entity) {
    if (!_affectedEntities.Contains(&entity)) return;
    Ref<Entity> keep(&entity);
    _affectedEntities.Remove(&entity);
    DisposeGroup(entity);
    CallGuarded([&] { OnEntityUnregistered(entity); });
}

Task<> OnEntitySystem::Initialization(CancellationToken token) {
    SetInitialized(false);
    co_await OnSystemEnable();
    // A cancellation during OnSystemEnable ends the run here, before any entity is taken or event
    // subscribed to.
    token.ThrowIfCancellationRequested();

    if (_entitiesContainer) {
        for (Entity& entity : _entitiesContainer->RegisteredEntities())
            if (IsEntitySuited(entity)) _affectedEntities.Add(&entity);
        // Walks a copy, so hooks that change the set cannot disturb the loop.
        for (const Ref<Entity>& entity : _affectedEntities.ToVector()) {
            CreateGroup(*entity);
            CallGuarded([&] { OnEntityRegistered(*entity); });
        }
        _entitiesContainer->EntityRegistered
            .Subscribe([this](const Ref<Entity>& entity) {
                if (IsEntitySuited(*entity)) Take(*entity);
            })
            .AddTo(LifetimeDisposables);
        _entitiesContainer->EntityUnregistered.Subscribe([this](const Ref<Entity>& entity) { Drop(*entity); })
            .AddTo(LifetimeDisposables);
        _entitiesContainer->EntityRegistrationUpdated
            .Subscribe([this](const Ref<Entity>& entity) {
                // Suited and already served means no action, so a change in an unrelated component
                // class does not run the hooks again.
                const bool suited = IsEntitySuited(*entity);
                const bool served = _affectedEntities.Contains(entity.get());
                if (suited && !served) {
                    Take(*entity);
                } else if (!suited && served) {
                    Drop(*entity);
                }
            })
            .AddTo(LifetimeDisposables);
    }
    SetInitialized(true);
}

void OnEntitySystem::DisableStep() {
    BaseSystem::DisableStep();
    DisposeAllGroups();
    _affectedEntities.Clear();
}

}  // namespace Tessaly::Core

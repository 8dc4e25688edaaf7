#include "architecture/ecs/OnEntitySystem.h"

#include "architecture/ecs/EntitiesContainer.h"
#include "architecture/ecs/SystemAttributes.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace Tessaly::Core {

OnEntitySystem::OnEntitySystem() = default;
OnEntitySystem::~OnEntitySystem() = default;

bool OnEntitySystem::IsEntitySuited(const Entity& entity) const {
    const ComponentSet& enabled = entity.EnabledComponents();
    return enabled.ContainsAll(_requiredComponents) && !enabled.ContainsAny(_excludedComponents);
}

void OnEntitySystem::AddToEntityDisposable(Entity& entity, const rx::Subscription& subscription) {
    auto it = _entitiesDisposables.find(&entity);
    if (it == _entitiesDisposables.end()) {
        subscription.Dispose();
        return;
    }
    it->second->Add(subscription);
}

void OnEntitySystem::CreationStep() {
    BaseSystem::CreationStep();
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
    _affectedEntities.Clear();
    BaseSystem::EnableStep();
}

void OnEntitySystem::Take(Entity& entity) {
    if (_affectedEntities.Contains(&entity)) return;
    _entitiesDisposables[&entity] = std::make_unique<rx::CompositeDisposable>();
    Ref<Entity> keep(&entity);
    CallGuarded([&] { OnEntityRegistered(entity); });
    _affectedEntities.Add(&entity);
}

void OnEntitySystem::Drop(Entity& entity) {
    if (!_affectedEntities.Contains(&entity)) return;
    Ref<Entity> keep(&entity);
    _affectedEntities.Remove(&entity);
    if (auto it = _entitiesDisposables.find(&entity); it != _entitiesDisposables.end()) {
        std::unique_ptr<rx::CompositeDisposable> group = std::move(it->second);
        _entitiesDisposables.erase(it);
        group->Dispose();
    }
    CallGuarded([&] { OnEntityUnregistered(entity); });
}

Task<> OnEntitySystem::Initialization(CancellationToken token) {
    SetInitialized(false);
    co_await OnSystemEnable();
    token.ThrowIfCancellationRequested();

    if (_entitiesContainer) {
        for (Entity& entity : _entitiesContainer->RegisteredEntities())
            if (IsEntitySuited(entity)) _affectedEntities.Add(&entity);
        for (const Ref<Entity>& entity : _affectedEntities.ToVector()) {
            _entitiesDisposables[entity.get()] = std::make_unique<rx::CompositeDisposable>();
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
    auto groups = std::move(_entitiesDisposables);
    _entitiesDisposables.clear();
    for (auto& [entity, group] : groups) group->Dispose();
    _affectedEntities.Clear();
}

}  // namespace Tessaly::Core

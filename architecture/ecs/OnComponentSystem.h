#pragma once
// OnComponentSystem<T>: an entity system that requires the entity component T and hands its hooks
// that component. OnComponentRegistered runs before the component joins AffectedComponents, and
// OnComponentUnregistered after it has left. Register a component system with OnEntitySystem as its
// base: RegisterType<CSMover, OnEntitySystem>("Game.CSMover").
//
// Decision: the system remembers the component it registered for each entity, so a T destroyed while
// its entity lives (the entity forgets it at once) still leaves the system: at the end of the next
// frame OnComponentUnregistered receives the destroyed component and AffectedComponents lets it go.
#include <cstdint>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/Engine.h"

namespace Tessaly::Core {

template <class T>
class OnComponentSystem : public OnEntitySystem {
public:
    ~OnComponentSystem() override { ForgetAll(); }

    const OrderedSet<T>& AffectedComponents() const { return _affectedComponents; }

protected:
    OnComponentSystem() = default;

    virtual void OnComponentRegistered(T& /*component*/) {}
    virtual void OnComponentUnregistered(T& /*component*/) {}

    std::optional<std::vector<std::type_index>> AdditionalRequiredComponents() override {
        return std::vector<std::type_index>{typeid(T)};
    }
    void EnableStep() override {
        _affectedComponents.Clear();
        ForgetAll();
        OnEntitySystem::EnableStep();
    }
    void DisableStep() override {
        _affectedComponents.Clear();
        ForgetAll();
        OnEntitySystem::DisableStep();
    }

private:
    void OnEntityRegistered(Entity& entity) final {
        T* component = entity.EComponent<T>();
        if (!component) return;
        platform::Ref<T> keep(component);
        Remember(entity, *component);
        platform::CallGuarded([&] { OnComponentRegistered(*component); });
        _affectedComponents.Add(component);
    }
    void OnEntityUnregistered(Entity& entity) final {
        platform::Ref<T> component = Forget(entity);
        if (!component.get()) return;
        _affectedComponents.Remove(component.get());
        platform::CallGuarded([&] { OnComponentUnregistered(*component); });
    }

    // The registered component of each served entity, found through the entity's membership entry for
    // this vector; slots are reused, so a join allocates nothing once the system has warmed up.
    struct Registration {
        platform::Ref<Entity> entity;
        platform::Ref<T> component;
    };
    void Remember(Entity& entity, T& component) {
        if (entity.memberships().Find(&_registrations)) return;
        uint32_t index;
        if (_freeSlots.empty()) {
            index = static_cast<uint32_t>(_registrations.size());
            _registrations.push_back({platform::Ref<Entity>(&entity), platform::Ref<T>(&component)});
        } else {
            index = _freeSlots.back();
            _freeSlots.pop_back();
            _registrations[index] = {platform::Ref<Entity>(&entity), platform::Ref<T>(&component)};
        }
        entity.memberships().Add(&_registrations, index);
    }
    platform::Ref<T> Forget(Entity& entity) {
        uint32_t* found = entity.memberships().Find(&_registrations);
        if (!found) return platform::none;
        const uint32_t index = *found;
        entity.memberships().Remove(&_registrations);
        Registration slot = std::exchange(_registrations[index], {});
        _freeSlots.push_back(index);
        return slot.component;
    }
    void ForgetAll() {
        for (Registration& slot : _registrations)
            if (platform::Ref<Entity> entity = slot.entity; entity.get()) Forget(*entity);
    }

    OrderedSet<T> _affectedComponents;
    std::vector<Registration> _registrations;
    std::vector<uint32_t> _freeSlots;
};

}  // namespace Tessaly::Core

#pragma once
// OnComponentSystem<T>: an entity system that requires the entity component T and hands its hooks
// that component. OnComponentRegistered runs before the component joins AffectedComponents, and
// OnComponentUnregistered after it has left. Register a component system with OnEntitySystem as its
// base: RegisterType<CSMover, OnEntitySystem>("Game.CSMover").
#include <optional>
#include <typeindex>
#include <vector>

#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/Engine.h"

namespace Tessaly::Core {

template <class T>
class OnComponentSystem : public OnEntitySystem {
public:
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
        OnEntitySystem::EnableStep();
    }
    void DisableStep() override {
        _affectedComponents.Clear();
        OnEntitySystem::DisableStep();
    }

private:
    void OnEntityRegistered(Entity& entity) final {
        T* component = entity.EComponent<T>();
        if (!component) return;
        platform::Ref<T> keep(component);
        platform::CallGuarded([&] { OnComponentRegistered(*component); });
        _affectedComponents.Add(component);
    }
    void OnEntityUnregistered(Entity& entity) final {
        T* component = entity.EComponent<T>();
        if (!component) return;
        platform::Ref<T> keep(component);
        _affectedComponents.Remove(component);
        platform::CallGuarded([&] { OnComponentUnregistered(*component); });
    }

    OrderedSet<T> _affectedComponents;
};

}  // namespace Tessaly::Core

#pragma once
// SystemsEntityDisposableExtension: ties a subscription to one entity within one system, so that a
// subscription made in OnEntityRegistered ends when the entity leaves that system:
//   auto s = SystemsEntityDisposableExtension::AddToEntityDisposable(stream.Subscribe(...), this, &entity);
// A missing argument (an empty subscription, a null or destroyed system or entity) raises
// ArgumentMissingError naming "disposable", "system" or "entity", tested in that order.
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/ArgumentMissingError.h"

namespace Tessaly::Core {

struct SystemsEntityDisposableExtension {
    static platform::rx::Subscription AddToEntityDisposable(const platform::rx::Subscription& disposable,
                                                            OnEntitySystem* system, Entity* entity) {
        if (!disposable.node()) throw platform::ArgumentMissingError("disposable");
        if (!system || !system->IsAlive()) throw platform::ArgumentMissingError("system");
        if (!entity || !entity->IsAlive()) throw platform::ArgumentMissingError("entity");
        system->AddToEntityDisposable(*entity, disposable);
        return disposable;
    }
};

}  // namespace Tessaly::Core

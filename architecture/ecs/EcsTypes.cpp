/*
 * Gives the entity library's classes their registered names, each after its base, then ties the
 * start of automatic systems to an engine hook.
 */
#include "architecture/ecs/EcsTypes.h"

#include "architecture/ecs/BaseSystem.h"
#include "architecture/ecs/EntitiesContainer.h"
#include "architecture/ecs/OnEntitySystem.h"
#include "architecture/ecs/SystemsContainer.h"
#include "platform/async/AsyncTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

void RegisterArchitectureEcsTypes() {
    // The initialiser of a function-local static runs once, so a repeated call neither registers a
    // name again nor adds a second hook; concurrent first callers wait for it.
    static const bool done = [] {
        platform::RegisterCoreTypes();
        platform::RegisterAsyncTypes();

        using namespace Tessaly::Core;
        using platform::Behaviour;
        using platform::RegisterType;
        RegisterType<BaseSystem, Behaviour>("Tessaly.Core.BaseSystem");
        RegisterType<OnEntitySystem, BaseSystem>("Tessaly.Core.OnEntitySystem");
        RegisterType<SystemsContainer, Behaviour>("Tessaly.Core.SystemsContainer");
        RegisterType<EntityComponent<>, Behaviour>("Tessaly.Core.EntityComponent");
        RegisterType<Entity, Behaviour>("Tessaly.Core.Entity");
        RegisterType<EntitiesContainer, Behaviour>("Tessaly.Core.EntitiesContainer");

        // Only the hook is added here: no system is created until it runs.
        platform::Engine::AddModuleHook(platform::ModuleHook::AfterFirstSceneLoaded,
                                        [](platform::Engine&) { BaseSystem::RegisterAutomatically(); });
        return true;
    }();
    (void)done;
}

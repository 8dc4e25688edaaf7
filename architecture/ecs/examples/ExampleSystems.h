#pragma once
// The entity library's example systems, placed in a scene by hand (none registers automatically):
// - ESRotatingThing and CSRotatingThing turn every CRotatingThing along its circle each physics step,
//   one as an entity system and one as a component system; the subscription of each entity ends when
//   the entity leaves the system. Both select every CRotatingThing, so a scene holds one of the two
//   (the examples scene holds ESRotatingThing): with both, each thing would turn at twice its speed.
// - ESExampleOnEntitySystem1 serves entities with CExampleComponent1, 2 and 3; each ExampleRC raises
//   their ExampleIntProperty by 1. ESExampleOnEntitySystem2 serves those with 1 and 2 but not 3,
//   lowers the property instead, is tagged "Tag1" and "Tag2", needs ESExampleOnEntitySystem1 and takes
//   2 s of scaled time to start.
// - CSExampleOnComponentSystem reports each CExampleComponent1 5 s after it joined (unless the
//   component or the system was disabled meanwhile) and, with LogUpdateMessages, every frame.
// All lines go to the engine log at information level.
#include "architecture/ecs/OnComponentSystem.h"
#include "architecture/ecs/OnEntitySystem.h"
#include "architecture/ecs/examples/ExampleComponents.h"

namespace Tessaly::Examples {

class ESRotatingThing : public Tessaly::Core::OnEntitySystem {
protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnSystemUpdate() override;
};

class CSRotatingThing : public Tessaly::Core::OnComponentSystem<CRotatingThing> {
protected:
    void OnComponentRegistered(CRotatingThing& component) override;
};

class ESExampleOnEntitySystem1 : public Tessaly::Core::OnEntitySystem {
protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;
};

class ESExampleOnEntitySystem2 : public Tessaly::Core::OnEntitySystem {
protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;
};

class CSExampleOnComponentSystem : public Tessaly::Core::OnComponentSystem<CExampleComponent1> {
public:
    bool LogUpdateMessages = false;

protected:
    void OnComponentRegistered(CExampleComponent1& component) override;
    void OnSystemUpdate() override;
};

}  // namespace Tessaly::Examples

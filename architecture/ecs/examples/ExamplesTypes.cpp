/*
 * Enters the example components and systems in the type registry, with the fields a visitor can
 * reach and the attributes that select entities for the systems.
 */
#include "architecture/ecs/examples/ExamplesTypes.h"

#include "architecture/ecs/EcsTypes.h"
#include "architecture/ecs/SystemAttributes.h"
#include "architecture/ecs/examples/ExampleSystems.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

void RegisterArchitectureEcsExamplesTypes() {
    // The initialiser of a local static runs once, so later calls register nothing again.
    static const bool done = [] {
        // Comes first because the entries below name EntityComponent<> and OnEntitySystem as their
        // bases.
        RegisterArchitectureEcsTypes();

        using namespace Tessaly::Core;
        using namespace Tessaly::Examples;
        using platform::FieldVisitor;
        using platform::RegisterType;
        // The class derives from EntityComponent<CRotatingThing>, but the entry names the
        // non-generic EntityComponent<> as its base.
        RegisterType<CRotatingThing, EntityComponent<>>("Tessaly.Examples.CRotatingThing")
            .Fields([](CRotatingThing& c, FieldVisitor& v) {
                v("Radius", c.Radius);
                v("RotationSpeed", c.RotationSpeed);
                v("CenterPosition", c.CenterPosition);
                v("CurrentAngle", c.CurrentAngle);
            });
        RegisterType<CExampleComponent1, EntityComponent<>>("Tessaly.Examples.CExampleComponent1");
        RegisterType<CExampleComponent2, EntityComponent<>>("Tessaly.Examples.CExampleComponent2")
            .Fields([](CExampleComponent2& c, FieldVisitor& v) { v("ExampleIntProperty", c.ExampleIntProperty); });
        RegisterType<CExampleComponent3, EntityComponent<>>("Tessaly.Examples.CExampleComponent3");

        RegisterType<ESRotatingThing, OnEntitySystem>("Tessaly.Examples.ESRotatingThing")
            .Attribute(OnEntitiesWithComponents::Of<CRotatingThing>());
        // Has no selection attribute: its component class is given by the template argument of
        // OnComponentSystem.
        RegisterType<CSRotatingThing, OnEntitySystem>("Tessaly.Examples.CSRotatingThing");
        RegisterType<ESExampleOnEntitySystem1, OnEntitySystem>("Tessaly.Examples.ESExampleOnEntitySystem1")
            .Attribute(OnEntitiesWithComponents::Of<CExampleComponent1, CExampleComponent2, CExampleComponent3>());
        // An entity with components 1 and 2 enabled matches; enabling 3 as well makes it match
        // ESExampleOnEntitySystem1 instead. The required system is stored as a type index, which
        // does not itself need that class to be registered earlier.
        RegisterType<ESExampleOnEntitySystem2, OnEntitySystem>("Tessaly.Examples.ESExampleOnEntitySystem2")
            .Attribute(OnEntitiesWithComponents::Of<CExampleComponent1, CExampleComponent2>())
            .Attribute(OnEntitiesWithoutComponents::Of<CExampleComponent3>())
            .Attribute(SystemExecutionOrder{10})
            .Attribute(SystemTags{{"Tag1", "Tag2"}})
            .Attribute(RequireAnotherSystems::Of<ESExampleOnEntitySystem1>());
        RegisterType<CSExampleOnComponentSystem, OnEntitySystem>("Tessaly.Examples.CSExampleOnComponentSystem")
            .Fields(
                [](CSExampleOnComponentSystem& s, FieldVisitor& v) { v("LogUpdateMessages", s.LogUpdateMessages); });
        return true;
    }();
    (void)done;
}

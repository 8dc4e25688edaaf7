/*
 * Registers the managers, components and systems of the tests under the names that the log checks
 * expect, together with the attributes that the system tests rely on. Each type is listed with its
 * base, and a base from the tests comes before the types derived from it.
 */
#include "architecture/ecs/SystemAttributes.h"
#include "platform/core/TypeRegistry.h"
#include "tests/architecture/ArchitectureFixture.h"
#include "tests/architecture/TestManagers.h"
#include "tests/architecture/ecs/TestSystems.h"

namespace architecturetests {

void RegisterTestTypes() {
    // The fixture calls this for each test, but a static local is initialised once per process, so
    // the types are not registered again.
    static const bool done = [] {
        using namespace platform;
        RegisterType<MAlpha, Manager<>>("Tests.MAlpha");
        // Naming MAlpha as the base, not Manager<>, records the subclass relation that the waiting
        // tests depend on.
        RegisterType<MAlphaChild, MAlpha>("Tests.MAlphaChild");
        // The GatedManager template between the two is not registered itself, so the entry names
        // Manager<> directly.
        RegisterType<MGated, Manager<>>("Tests.MGated");
        RegisterType<MLate, Manager<>>("Tests.MLate");
        RegisterType<TestSingleton, Behaviour>("Tests.TestSingleton");

        using namespace Tessaly::Core;
        RegisterType<CA, EntityComponent<>>("Tests.CA");
        RegisterType<CB, EntityComponent<>>("Tests.CB");
        RegisterType<CX, EntityComponent<>>("Tests.CX");
        // The same attribute is attached twice with Beta in both lists, which provides a case of
        // repeated and overlapping tags.
        RegisterType<BSPlain, BaseSystem>("Tests.BSPlain")
            .Attribute(SystemTags{{"Alpha", "Beta"}})
            .Attribute(SystemTags{{"Beta", "Gamma"}});
        RegisterType<BSGated, BaseSystem>("Tests.BSGated")
            .Attribute(SystemTags{{"Beta"}})
            .Attribute(RequireAnotherSystems::Of<BSMissing>());
        RegisterType<BSMissing, BaseSystem>("Tests.BSMissing");
        // BSGated is required by both attributes, so the requirements contain a duplicate.
        RegisterType<BSNeedsOthers, BaseSystem>("Tests.BSNeedsOthers")
            .Attribute(RequireAnotherSystems::Of<BSPlain, BSGated>())
            .Attribute(RequireAnotherSystems::Of<BSGated>());
        RegisterType<BSAutoFirst, BaseSystem>("Tests.BSAutoFirst").Attribute(RegisterAutomatically{});
        RegisterType<BSAutoBase, BaseSystem>("Tests.BSAutoBase").Attribute(RegisterAutomatically{});
        RegisterType<BSAutoSecond, BaseSystem>("Tests.BSAutoSecond").Attribute(RegisterAutomatically{});
        // Has no attribute of its own while its base carries RegisterAutomatically, so it shows
        // whether that mark is inherited.
        RegisterType<BSAutoInherited, BSAutoBase>("Tests.BSAutoInherited");
        RegisterType<ESNeedsA, OnEntitySystem>("Tests.ESNeedsA").Attribute(OnEntitiesWithComponents::Of<CA>());
        // Combines both filters: an entity needs CA and must not have CX.
        RegisterType<ESAExceptX, OnEntitySystem>("Tests.ESAExceptX")
            .Attribute(OnEntitiesWithComponents::Of<CA>())
            .Attribute(OnEntitiesWithoutComponents::Of<CX>());
        // Carries no component filter, in contrast to the two entries above.
        RegisterType<ESEverything, OnEntitySystem>("Tests.ESEverything");
        RegisterType<CSOnA, OnEntitySystem>("Tests.CSOnA");
        return true;
    }();
    (void)done;
}

}  // namespace architecturetests

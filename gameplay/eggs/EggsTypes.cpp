/*
 * Makes the two egg components and their systems known to the type registry. Each component is
 * registered with its editor-set fields by name, and each system with the component type that
 * selects its entities.
 */
#include "gameplay/eggs/EggsTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/eggs/CEgg.h"
#include "gameplay/eggs/CEggForFinish.h"
#include "gameplay/eggs/ESEgg.h"
#include "gameplay/eggs/ESEggForFinish.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterEggsTypes() {
    // A function-local static is initialised once, so the lambda's body runs on the first call and
    // later calls do nothing.
    static const bool done = [] {
        // The architecture and render types go first, as the registrations below build on their
        // base classes and field types.
        RegisterArchitectureTypes();
        RegisterRenderTypes();
        using namespace Vornek::Quillmore::Components;
        using namespace Vornek::Quillmore::Systems;
        using namespace Tessaly::Core;
        // The visitor sees just the fields listed here, so a new editor-set field of CEgg needs
        // its own line.
        RegisterType<CEgg, EntityComponent<>>("Vornek.Quillmore.Components.CEgg").Fields([](CEgg& c, FieldVisitor& v) {
            v("_eggMeshRenderer", c._eggMeshRenderer);
            v("_fx", c._fx);
            v("_fxEvolution", c._fxEvolution);
            v("_eggMaterials", c._eggMaterials);
            v("_levelSprites", c._levelSprites);
            v("_eggsScale", c._eggsScale);
        });
        RegisterType<CEggForFinish, EntityComponent<>>("Vornek.Quillmore.Components.CEggForFinish")
            .Fields([](CEggForFinish& c, FieldVisitor& v) {
                v("_eggMeshRenderer", c._eggMeshRenderer);
                v("_eggMaterials", c._eggMaterials);
                v("_eggsScale", c._eggsScale);
            });
        RegisterType<ESEgg, OnEntitySystem>("Vornek.Quillmore.Systems.ESEgg")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CEgg>());
        RegisterType<ESEggForFinish, OnEntitySystem>("Vornek.Quillmore.Systems.ESEggForFinish")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CEggForFinish>());
        return true;
    }();
    (void)done;
}

#include "gameplay/food/FoodTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "gameplay/food/CFood.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterFoodTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterEnemiesTypes();
        using Vornek::Quillmore::Components::CFood;
        RegisterType<CFood, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CFood")
            .Fields([](CFood& c, FieldVisitor& v) {
                v("dna", c.dna);
                v("profitForBar", c.profitForBar);
                v("fx", c.fx);
                v("meshRenderer", c.meshRenderer);
            });
        return true;
    }();
    (void)done;
}

/*
 * Describes the food component, its system and the caterpillar's movement to the platform's type
 * registry. One call registers the types they depend on and then the three entries, and a local
 * static keeps later calls from repeating the work. The field visitors name the members that are
 * set as data, not those filled in by code.
 */
#include "gameplay/food/FoodTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "gameplay/food/CFood.h"
#include "gameplay/food/CaterpillarsMove.h"
#include "gameplay/food/ESFood.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterFoodTypes() {
    static const bool done = [] {
        // The groups the entries below draw on come first: render for fx and meshRenderer,
        // animation for _anim, navigation for _navMeshAgent.
        RegisterArchitectureTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterEnemiesTypes();
        RegisterAnimationTypes();
        RegisterNavigationTypes();
        using Vornek::Quillmore::Components::CFood;
        RegisterType<CFood, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CFood")
            .Fields([](CFood& c, FieldVisitor& v) {
                // collider, allObjectTypes and the cancellation source have no entry, because
                // CFood and ESFood set them while the item lives.
                v("dna", c.dna);
                v("profitForBar", c.profitForBar);
                v("fx", c.fx);
                v("meshRenderer", c.meshRenderer);
            });
        using namespace Tessaly::Core;
        using Vornek::Quillmore::Systems::ESFood;
        RegisterType<ESFood, OnEntitySystem>("Vornek.Quillmore.Systems.ESFood")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CFood>());
        using Vornek::Quillmore::Food::CaterpillarsMove;
        RegisterType<CaterpillarsMove, Behaviour>("Vornek.Quillmore.Food.CaterpillarsMove")
            .Fields([](CaterpillarsMove& c, FieldVisitor& v) {
                v("_anim", c._anim);
                v("movingOffset", c.movingOffset);
                v("_navMeshAgent", c._navMeshAgent);
            });
        return true;
    }();
    (void)done;
}

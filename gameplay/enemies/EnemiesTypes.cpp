/*
 * Describes the enemy enums, the kind component, the enemy component and the enemy system to the
 * type registry, so that they can be handled by name. One function does it all inside the
 * initializer of a local static: it first runs the registrations of the neighbouring folders, then
 * adds the enums, the two components with their named fields, and last the system. A visitor
 * reaches the components' data through the field callbacks, and one of its modes also makes an
 * enemy drop its state machine.
 */
#include "gameplay/enemies/EnemiesTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/color_schemes/ColorSchemesTypes.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/ESEnemy.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"

using namespace platform;

void RegisterEnemiesTypes() {
    // The lambda runs on the first call only; later calls find the static initialized and skip it.
    static const bool done = [] {
        // These five calls run before anything of this folder is registered, so what they provide
        // is in place for the types below.
        RegisterArchitectureTypes();
        RegisterColorSchemesTypes();
        RegisterAnimationTypes();
        RegisterNavigationTypes();
        RegisterPhysicsTypes();
        using Vornek::Corvale::EAllObjectTypes;
        // DieEnemyState casts these enumerators to int to look up an effect scale, so renumbering
        // them shifts that lookup even when the names here still match.
        RegisterEnum<EAllObjectTypes>("Vornek.Corvale.EAllObjectTypes",
                                      {{EAllObjectTypes::Parasaurolophus0, "Parasaurolophus0"},
                                       {EAllObjectTypes::Dilophosaurus1, "Dilophosaurus1"},
                                       {EAllObjectTypes::Stegosaurus2, "Stegosaurus2"},
                                       {EAllObjectTypes::Velociraptor3, "Velociraptor3"},
                                       {EAllObjectTypes::Triceratops4, "Triceratops4"},
                                       {EAllObjectTypes::Dimetrodon5, "Dimetrodon5"},
                                       {EAllObjectTypes::Brachiosaurus6, "Brachiosaurus6"},
                                       {EAllObjectTypes::Carnotaurus7, "Carnotaurus7"},
                                       {EAllObjectTypes::Tyrannosaurus8, "Tyrannosaurus8"},
                                       {EAllObjectTypes::Berries, "Berries"},
                                       {EAllObjectTypes::Pineapples, "Pineapples"},
                                       {EAllObjectTypes::Bushes, "Bushes"},
                                       {EAllObjectTypes::Pines, "Pines"},
                                       {EAllObjectTypes::Palms, "Palms"},
                                       {EAllObjectTypes::Eggs, "Eggs"},
                                       {EAllObjectTypes::Caterpillars, "Caterpillars"}});
        using namespace Vornek::Quillmore::Components;
        using Tessaly::Core::EntityComponent;
        RegisterType<CAllObjectTypes, EntityComponent<>>("Vornek.Quillmore.Components.CAllObjectTypes")
            .Fields([](CAllObjectTypes& c, FieldVisitor& v) {
                // The strings are the field names a visitor sees, independent of the C++
                // identifiers: renaming _preferFoodTypes leaves "PreferFoodTypes" as it is.
                v("ItemType", c.ItemType);
                v("PreferFoodTypes", c._preferFoodTypes);
            });
        // Registered ahead of CEnemy, whose eStartState field has this type.
        RegisterEnum<CEnemy::EStartState>("Vornek.Quillmore.Components.CEnemy.EStartState",
                                          {{CEnemy::EStartState::StartPatrol, "StartPatrol"},
                                           {CEnemy::EStartState::StartIdle, "StartIdle"},
                                           {CEnemy::EStartState::SuperIdle, "SuperIdle"}});
        RegisterType<CEnemy, EntityComponent<>>("Vornek.Quillmore.Components.CEnemy")
            .Fields([](CEnemy& c, FieldVisitor& v) {
                // Only the fields listed here reach a visitor. CurCol, Anim, ColorParts and
                // catchHandler are not among them, so a visitor neither reads nor fills them.
                v("AttentionDistance", c.AttentionDistance);
                v("SpeedForFollow", c.SpeedForFollow);
                v("SpeedForPatrol", c.SpeedForPatrol);
                v("RadiusForPatrol", c.RadiusForPatrol);
                v("AllObjectTypes", c._allObjectTypes);
                v("NavMeshAgent", c._navMeshAgent);
                v("enemyBaseForm", c.enemyBaseForm);
                v("eStartState", c.eStartState);
                v("rayPoint", c.rayPoint);
                // The states refer back to the enemy: let go of them once the enemy is destroyed.
                if (v.mode() == FieldVisitor::Mode::ReleaseDead && !static_cast<Object&>(c).IsAlive()) c.SM.reset();
            });
        using Tessaly::Core::OnEntitiesWithComponents;
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Quillmore::Systems::ESEnemy;
        // No field callback is given, so the player reference the system holds is not shown to
        // visitors.
        RegisterType<ESEnemy, OnEntitySystem>("Vornek.Quillmore.Systems.ESEnemy")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CEnemy>());
        return true;
    }();
    (void)done;
}

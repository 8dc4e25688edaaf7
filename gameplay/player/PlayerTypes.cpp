/*
 * Enters the player components and the systems that serve them in the type registry. The modules
 * they build on are registered first, then the components with the fields a visitor can reach,
 * then the systems with the attributes that say how they are created and for which entities.
 */
#include "gameplay/player/PlayerTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "gameplay/player/CFXes.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/CTrail.h"
#include "gameplay/player/ESPlayerControl.h"
#include "gameplay/player/ESPlayerEating.h"
#include "gameplay/player/ESUIPreference.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterPlayerTypes() {
    // The initialiser of a function-local static runs once, even with concurrent callers, so later
    // calls register nothing. Nothing called inside it may call RegisterPlayerTypes back, as
    // re-entering a static's own initialiser is undefined behaviour.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterAnimationTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterEnemiesTypes();
        using namespace Vornek::Quillmore::Components;
        using Tessaly::Core::EntityComponent;
        RegisterType<CTrail, EntityComponent<>>("Vornek.Quillmore.Components.CTrail");
        RegisterType<CFXes, EntityComponent<>>("Vornek.Quillmore.Components.CFXes")
            .Fields([](CFXes& c, FieldVisitor& v) {
                // The strings are the names the visitor sees and do not follow the members'
                // spelling, so renaming a member must leave them as they are.
                v("FXUp", c._fxUp);
                v("FxUp_SmallEvolution", c._fxUpSmallEvolution);
                v("FxDinoDamage", c._fxDinoDamage);
            });
        using Vornek::Tuv_Tamplate::Components::CPlayer;
        // StateMachine is not offered as a field; the lambda touches it when releasing dead
        // objects. The cast to Object picks the base class's IsAlive(), because CPlayer has a
        // member of the same name, the reactive flag that death clears.
        RegisterType<CPlayer, EntityComponent<>>("Vornek.Tuv_Tamplate.Components.CPlayer")
            .Fields([](CPlayer& c, FieldVisitor& v) {
                v("_rayPoint", c._rayPoint);
                v("AllObjectTypes", c._allObjectTypes);
                v("PlayerSkinsInMainModel", c._playerSkinsInMainModel);
                v("CharacterController", c._characterController);
                v("FXes", c._fxes);
                // The states refer back to the player: let go of them once the player is destroyed.
                if (v.mode() == FieldVisitor::Mode::ReleaseDead && !static_cast<Object&>(c).IsAlive())
                    c.StateMachine.reset();
            });
        using Tessaly::Core::OnEntitiesWithComponents;
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Quillmore::Systems::ESUIPreference;
        RegisterType<ESUIPreference, OnEntitySystem>("Vornek.Quillmore.Systems.ESUIPreference")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CPlayer>());
        using Vornek::Tuv_Tamplate::Systems::ESPlayerControl;
        using Vornek::Tuv_Tamplate::Systems::ESPlayerEating;
        RegisterType<ESPlayerControl, OnEntitySystem>("Vornek.Tuv_Tamplate.Systems.ESPlayerControl")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CPlayer>());
        RegisterType<ESPlayerEating, OnEntitySystem>("Vornek.Tuv_Tamplate.Systems.ESPlayerEating")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CPlayer>());
        // The value carries no result; it gives the static something to hold.
        return true;
    }();
    (void)done;
}

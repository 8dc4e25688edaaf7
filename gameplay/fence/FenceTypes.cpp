/*
 * Enters the fence components and systems into the platform's type registry, each under its full
 * dotted name. The component entries pair string keys with members through a field visitor, while
 * the system entries carry attributes instead. The architecture and player types go in first,
 * because the classes here build on them.
 */
#include "gameplay/fence/FenceTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/fence/BSFenceDestroyer.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/fence/ESPlayerDestroingObstacles.h"
#include "gameplay/fence/FenceSectionsByDinoLvl.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/PlayerTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterFenceTypes() {
    // The initialiser of a local static runs on the first call and later calls pass over it. The
    // registrations called inside must not lead back here, since re-entering a static that is
    // still being initialised is undefined behaviour.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterPlayerTypes();
        using Vornek::Quillmore::Components::CDestructible;
        RegisterType<CDestructible, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CDestructible")
            .Fields([](CDestructible& c, FieldVisitor& v) {
                // This key and RuinTemplate drop the member's leading underscore while the others
                // keep it, so a key can't be worked out from its member.
                v("DestFxTemplate", c._destFxTemplate);
                v("_posForDestFx", c._posForDestFx);
                v("_dinoLvlToDestroy", c._dinoLvlToDestroy);
                v("_hasRuinModel", c._hasRuinModel);
                v("RuinTemplate", c._ruinTemplate);
            });
        using Vornek::Quillmore::FenceSectionsByDinoLvl;
        RegisterType<FenceSectionsByDinoLvl, Behaviour>("Vornek.Quillmore.FenceSectionsByDinoLvl")
            .Fields([](FenceSectionsByDinoLvl& c, FieldVisitor& v) {
                v("_fenceSectionsRootGo", c._fenceSectionsRootGo);
                v("_fenceDatas", c._fenceDatas);
                v("_destDelay", c._destDelay);
            });
        using Tessaly::Core::BaseSystem;
        using Tessaly::Core::OnEntitiesWithComponents;
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Quillmore::Systems::BSFenceDestroyer;
        using Vornek::Quillmore::Systems::ESPlayerDestroingObstacles;
        RegisterType<BSFenceDestroyer, BaseSystem>("Vornek.Quillmore.Systems.BSFenceDestroyer")
            .Attribute(RegisterAutomatically{});
        // The filter names CPlayer, so this system follows player entities and not the breakable
        // pieces.
        RegisterType<ESPlayerDestroingObstacles, OnEntitySystem>("Vornek.Quillmore.Systems.ESPlayerDestroingObstacles")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<Vornek::Tuv_Tamplate::Components::CPlayer>());
        return true;
    }();
    (void)done;
}

#include "gameplay/fence/FenceTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/fence/FenceSectionsByDinoLvl.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterFenceTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        using Vornek::Quillmore::Components::CDestructible;
        RegisterType<CDestructible, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CDestructible")
            .Fields([](CDestructible& c, FieldVisitor& v) {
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
        return true;
    }();
    (void)done;
}

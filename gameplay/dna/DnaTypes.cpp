#include "gameplay/dna/DnaTypes.h"

#include "app_template/configs/ConfigsTypes.h"
#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/dna/BSLevelTextUpFx.h"
#include "gameplay/dna/CBarData.h"
#include "gameplay/dna/CDNABar.h"
#include "gameplay/dna/DnaConfig.h"
#include "gameplay/dna/ESBar.h"
#include "gameplay/dna/IconsConfig.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

void RegisterDnaTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterUiTypes();
        RegisterRenderTypes();
        RegisterConfigsTypes();
        using namespace Quillmore::Configs;
        RegisterType<DnaConfig, Object>("Quillmore.Configs.DnaConfig").Fields([](DnaConfig& c, FieldVisitor& v) {
            v("dnaForEvolution", c.dnaForEvolution);
        });
        RegisterType<IconsConfig, Object>("Quillmore.Configs.IconsConfig").Fields([](IconsConfig& c, FieldVisitor& v) {
            v("_foodSprites", c._foodSprites);
            v("_activeDinoImages", c._activeDinoImages);
            v("_disabledDinoImages", c._disabledDinoImages);
        });
        RegisterType<Vornek::Quillmore::Components::CDNABar, Tessaly::Core::EntityComponent<>>(
            "Vornek.Quillmore.Components.CDNABar");
        using Vornek::Quillmore::Components::CBarData;
        RegisterType<CBarData, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CBarData")
            .Fields([](CBarData& c, FieldVisitor& v) {
                v("_playerDino", c._playerDino);
                v("_playerNextDino", c._playerNextDino);
                v("_fillImg", c._fillImg);
                v("_foodImages", c._foodImages);
                v("_backPanelImg", c._backPanelImg);
                v("_fxFullnessBar", c._fxFullnessBar);
                v("_finishCircle", c._finishCircle);
            });
        using namespace Tessaly::Core;
        using Vornek::Quillmore::Systems::BSLevelTextUpFx;
        using Vornek::Quillmore::Systems::ESBar;
        RegisterType<ESBar, OnEntitySystem>("Vornek.Quillmore.Systems.ESBar")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CBarData>());
        RegisterType<BSLevelTextUpFx, BaseSystem>("Vornek.Quillmore.Systems.BSLevelTextUpFx")
            .Attribute(RegisterAutomatically{});
        return true;
    }();
    (void)done;
}

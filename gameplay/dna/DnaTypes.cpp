#include "gameplay/dna/DnaTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "gameplay/dna/CDNABar.h"
#include "gameplay/dna/DnaConfig.h"
#include "gameplay/dna/IconsConfig.h"
#include "app_template/configs/ConfigsTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

void RegisterDnaTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterUiTypes();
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
        return true;
    }();
    (void)done;
}

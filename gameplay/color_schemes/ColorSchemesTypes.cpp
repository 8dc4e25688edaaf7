#include "gameplay/color_schemes/ColorSchemesTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/color_schemes/CColorPart.h"
#include "gameplay/color_schemes/CColorScheme.h"
#include "gameplay/color_schemes/CSColorScheme.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

void RegisterColorSchemesTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        using Vornek::Pallwick::Components::CColorPart;
        RegisterType<CColorPart, Behaviour>("Vornek.Pallwick.Components.CColorPart");
        using Vornek::Tuv_Tamplate::SchemeType;
        RegisterEnum<SchemeType>(
            "Vornek.Tuv_Tamplate.SchemeType",
            {{SchemeType::Renderer, "Renderer"}, {SchemeType::Image, "Image"}, {SchemeType::Text, "Text"}});
        using Vornek::Tuv_Tamplate::Components::CColorScheme;
        RegisterType<CColorScheme, Tessaly::Core::EntityComponent<>>("Vornek.Tuv_Tamplate.Components.CColorScheme")
            .Fields([](CColorScheme& c, FieldVisitor& v) {
                v("_id", c._id);
                v("_schemeType", c._schemeType);
                v("_targetText", c._targetText);
                v("_targetImage", c._targetImage);
                v("_targetRenderer", c._targetRenderer);
            });
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Tuv_Tamplate::Systems::CSColorScheme;
        RegisterType<CSColorScheme, OnEntitySystem>("Vornek.Tuv_Tamplate.Systems.CSColorScheme")
            .Attribute(RegisterAutomatically{});
        return true;
    }();
    (void)done;
}

#include "gameplay/color_schemes/ColorSchemesTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "gameplay/color_schemes/CColorPart.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterColorSchemesTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterRenderTypes();
        using Vornek::Pallwick::Components::CColorPart;
        RegisterType<CColorPart, Behaviour>("Vornek.Pallwick.Components.CColorPart");
        return true;
    }();
    (void)done;
}

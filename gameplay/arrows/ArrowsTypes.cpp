/*
 * Describes the arrow component and its system to the type registry, so both are known by name,
 * with their fields and attributes. The layers they build on are registered first, and a local
 * static keeps the whole block to a single run.
 */
#include "gameplay/arrows/ArrowsTypes.h"

#include "app_template/AppTemplateTypes.h"
#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/arrows/CArrowPoints.h"
#include "gameplay/arrows/ESArrows.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterArrowsTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterAppTemplateTypes();
        using Tessaly::Core::EntityComponent;
        using Vornek::Quillmore::Components::CArrowPoints;
        RegisterType<CArrowPoints, EntityComponent<>>("Vornek.Quillmore.Components.CArrowPoints")
            .Fields([](CArrowPoints& c, FieldVisitor& v) {
                // The quoted names are independent of the members: renaming a member leaves the
                // name the visitor sees unchanged.
                v("_arrowPivots", c._arrowPivots);
                v("_arrows", c._arrows);
                v("_rotateArrowPivots", c._rotateArrowPivots);
                v("_arrowScales", c._arrowScales);
                v("_arrowOffset", c._arrowOffset);
            });
        using Tessaly::Core::OnEntitiesWithComponents;
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Quillmore::Systems::ESArrows;
        // The attribute names the component that ESArrows fetches in OnEntityRegistered, so the
        // two must be changed together.
        RegisterType<ESArrows, OnEntitySystem>("Vornek.Quillmore.Systems.ESArrows")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CArrowPoints>());
        return true;
    }();
    (void)done;
}

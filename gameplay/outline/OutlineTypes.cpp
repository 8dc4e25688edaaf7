/*
 * Registers the outline component and its system by name with the platform's type registry, once
 * however often it is called. The system's attributes have it created automatically and matched to
 * entities that carry a COutlineData.
 */
#include "gameplay/outline/OutlineTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "gameplay/outline/COutlineData.h"
#include "gameplay/outline/ESOutlineControl.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterOutlineTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterRenderTypes();
        RegisterEnemiesTypes();
        using Tessaly::Core::EntityComponent;
        using Vornek::Quillmore::Components::COutlineData;
        // Only the outline reference is exposed as a field; the kind, the subscriptions, the
        // cancellation source and the attention distance are set in code at run time.
        RegisterType<COutlineData, EntityComponent<>>("Vornek.Quillmore.Components.COutlineData")
            .Fields([](COutlineData& c, FieldVisitor& v) { v("_outlineCustom", c._outlineCustom); });
        using Tessaly::Core::OnEntitiesWithComponents;
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Quillmore::Systems::ESOutlineControl;
        RegisterType<ESOutlineControl, OnEntitySystem>("Vornek.Quillmore.Systems.ESOutlineControl")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<COutlineData>());
        return true;
    }();
    (void)done;
}

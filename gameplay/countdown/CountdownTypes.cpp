#include "gameplay/countdown/CountdownTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/countdown/CSTimer.h"
#include "gameplay/countdown/CTimer.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

void RegisterCountdownTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterUiTypes();
        using Vornek::Quillmore::Components::CTimer;
        RegisterType<CTimer, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CTimer")
            .Fields([](CTimer& c, FieldVisitor& v) {
                v("_timeTxt", c._timeTxt);
                v("_clockBlueUI", c._clockBlueUI);
                v("_clockRedUI", c._clockRedUI);
                v("_parentText", c._parentText);
            });
        using namespace Tessaly::Core;
        using Vornek::Quillmore::Systems::CSTimer;
        RegisterType<CSTimer, OnEntitySystem>("Vornek.Quillmore.Systems.CSTimer").Attribute(RegisterAutomatically{});
        return true;
    }();
    (void)done;
}

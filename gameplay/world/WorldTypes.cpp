/*
 * Registers the world manager's type along with the architecture and navigation types it relies
 * on, so callers need no order of their own.
 */
#include "gameplay/world/WorldTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationTypes.h"

using namespace platform;

void RegisterWorldTypes() {
    // The static's initialiser runs on the first call only; later calls find it done.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterNavigationTypes();
        using Vornek::Quillmore::AppManagers::MWorld;
        RegisterType<MWorld, Manager<>>("Vornek.Quillmore.AppManagers.MWorld");
        return true;
    }();
    (void)done;
}

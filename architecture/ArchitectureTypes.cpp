/*
 * Calls the registration function of each architecture folder in turn, once per process, through a
 * function-local static.
 */
#include "architecture/ArchitectureTypes.h"

#include "architecture/ArchitectureRootTypes.h"
#include "architecture/ecs/EcsTypes.h"
#include "architecture/ecs/examples/ExamplesTypes.h"
#include "architecture/sound/SoundTypes.h"
#include "architecture/vibration/VibrationTypes.h"

void RegisterArchitectureTypes() {
    static const bool done = [] {
        // The root goes first, ahead of the entity library, whose examples follow it.
        RegisterArchitectureRootTypes();
        RegisterArchitectureEcsTypes();
        RegisterArchitectureEcsExamplesTypes();
        RegisterArchitectureSoundTypes();
        RegisterArchitectureVibrationTypes();
        return true;
    }();
    (void)done;
}

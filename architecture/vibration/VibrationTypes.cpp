/*
 * Registers the vibration configuration and its manager once, with the fields a visitor can reach.
 */
#include "architecture/vibration/VibrationTypes.h"

#include "architecture/ArchitectureRootTypes.h"
#include "architecture/vibration/MVibrations.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/haptics/HapticsTypes.h"

using namespace platform;

void RegisterArchitectureVibrationTypes() {
    static const bool done = [] {
        // The root and haptics types go in before the entries that follow.
        RegisterArchitectureRootTypes();
        RegisterHapticsTypes();

        RegisterType<VibrationsConfig, Object>("VibrationsConfig").Fields([](VibrationsConfig& c, FieldVisitor& v) {
            v("vibrations", c.vibrations);
        });
        // VibrationsEnabled and the throttle's start time are not listed, so this visitor leaves
        // them alone.
        RegisterType<MVibrations, Manager<>>("MVibrations").Fields([](MVibrations& m, FieldVisitor& v) {
            v("_vibrationsConfig", m._vibrationsConfig);
            v("_enableLog", m._enableLog);
        });
        return true;
    }();
    (void)done;
}

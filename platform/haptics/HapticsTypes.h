#pragma once
// Registration of the haptics module: the HapticPreset enum ("Platform.HapticPreset") and the
// module hooks that give every engine fresh haptics state and close the device at shutdown.
// Idempotent; the launcher and tests call it before the engine starts up.
namespace platform {
void RegisterHapticsTypes();
}

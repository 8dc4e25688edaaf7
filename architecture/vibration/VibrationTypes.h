#pragma once
// Registration of the vibration manager and its configuration asset. Idempotent; registers the
// architecture's root types and the engine's haptics module first.
void RegisterArchitectureVibrationTypes();

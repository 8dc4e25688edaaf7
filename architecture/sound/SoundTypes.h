#pragma once
// Registration of the sound manager and its configuration asset. Idempotent; registers the
// architecture's root types and the engine's audio module first.
void RegisterArchitectureSoundTypes();

#pragma once
// Registration of the physics module: its component types (with their field tables) and the
// Shutdown hook that destroys each engine's physics world. Idempotent.
namespace platform {

void RegisterPhysicsTypes();

}  // namespace platform

#pragma once
// Registration of the navigation module: the agent type (with its field table) and the Shutdown
// hook that destroys each engine's navigation state. Registers the physics types too. Idempotent.
namespace platform {

void RegisterNavigationTypes();

}  // namespace platform

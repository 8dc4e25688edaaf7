#pragma once
// Registration of the tween module: the names of Ease and LoopType values (for configuration
// fields such as an ease kind) and the module hooks that install the tween manager in every
// engine before its first scene and drop it at shutdown. Idempotent; the launcher and tests call
// it. Without it, the manager is still installed by the first tween an engine creates.
namespace platform {
void RegisterTweenTypes();
}

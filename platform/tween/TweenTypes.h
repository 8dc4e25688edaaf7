#pragma once
// Registration of the tween module: the names of Ease and LoopType values (for configuration
// fields such as an ease kind). Idempotent; the launcher and tests call it. The tween manager
// needs no registration: each engine makes its own with its first tween.
namespace platform {
void RegisterTweenTypes();
}

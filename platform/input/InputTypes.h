#pragma once
// Registration of the input module: the KeyCode and TouchPhase enums ("Platform.KeyCode",
// "Platform.TouchPhase") and the module hooks that start the SDL event loop in every engine
// (initialising SDL's events subsystem when needed), poll it in the Input step and stop it at
// shutdown. Idempotent; the launcher and tests call it before the engine starts up.
namespace platform {
void RegisterInputTypes();
}

#pragma once
// The gameplay's umbrella registration: the app template (and through it the layers below), then
// every folder of the gameplay. Idempotent; the launcher, tools and tests call it before the engine
// starts up.
void RegisterGameplayTypes();

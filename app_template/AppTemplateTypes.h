#pragma once
// The app template's umbrella registration: the UI kit (and through it the architecture and the
// utilities), then every folder of the app template. Idempotent; the launcher, tools and tests call it
// before the engine starts up.
void RegisterAppTemplateTypes();

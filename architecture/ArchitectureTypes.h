#pragma once
// Registration of the architecture module: the managers' bases and container, the pool manager, the
// update provider,
// the entity library (bases, containers, the example components and systems), the sound and
// vibration managers with their configuration assets, and the module hook that creates the systems
// marked RegisterAutomatically right after the first scene of each engine has loaded. Idempotent;
// also registers the modules it stands on (core, assets, pools, audio, haptics, tasks). The launcher and
// tests call it before the engine starts up.
void RegisterArchitectureTypes();

#pragma once
// The architecture's umbrella registration: the root's types (managers, pool manager, update
// provider), the entity library and its examples, the sound and the vibration managers, each by its
// folder's own function, with the engine modules they stand on. Idempotent. The launcher, tools and
// tests call it (and only it) before the engine starts up.
void RegisterArchitectureTypes();

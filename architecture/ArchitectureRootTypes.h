#pragma once
// Registration of the types at the architecture's root: the managers' base and container, the pool
// manager and the update provider. Idempotent; registers the engine modules they stand on first.
void RegisterArchitectureRootTypes();

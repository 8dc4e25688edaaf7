#pragma once
// Registration of the kit's pools: the pool marker PoolComponent and the registry UiPoolRegistry
// (nothing of either is saved). Idempotent; registers the engine's core module first.
void RegisterUiKitPoolTypes();

#pragma once
// Registration of the components at the utilities' root (RoutineHost, DestroyAfterPlay, Screenshot,
// UIGradient, SetDirty) and their module hooks: the routine host after the first scene, and at
// shutdown the release of the routine host and of every AssetSingleton cache. Idempotent; registers
// the engine modules they stand on first.
void RegisterUtilitiesRootTypes();

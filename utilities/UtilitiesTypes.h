#pragma once
// The utilities module's registration: its components (VxLog, RoutineHost, DestroyAfterPlay,
// Screenshot, UIGradient, SetDirty) and its module hooks: the logger's host object before the first scene, the routine
// host after it, and at shutdown the release of the routine host and of every AssetSingleton
// cache. Idempotent; also registers the core, task, assets and UI modules it stands on.
void RegisterUtilitiesTypes();

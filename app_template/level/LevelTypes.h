#pragma once
// Registration of the level folder: the level root LevelData and the small scene helpers
// RotateArrowPivot, LookAtCamera and BounceTest. Idempotent.
void RegisterLevelTypes();

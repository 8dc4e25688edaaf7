#pragma once
// Registration of the reward fly-in (RewardFX, RewardAnimator) and the outline effect CustomOutline.
// Idempotent; registers the engine's UI and tween modules first.
void RegisterUiKitFxTypes();

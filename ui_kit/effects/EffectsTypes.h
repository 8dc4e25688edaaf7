#pragma once
// Registration of the UI effects: the desaturation effect and its state, the marker that skips it,
// the saturated sprite, and the label and window pop-ins (StartFx and CancelFx by name). Idempotent;
// registers the engine's UI, render and tween modules first.
void RegisterUiKitEffectsTypes();

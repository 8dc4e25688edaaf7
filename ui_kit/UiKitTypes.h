#pragma once
// The UI kit's umbrella registration: the architecture's and the utilities' umbrellas, then each
// folder's own function (scene-object bases, canvases, screen bases, toasts, GUI manager, effects,
// widgets, pools, reward fly-in and outline, demo). Idempotent. The launcher, tools and tests call
// it (and only it) before the engine starts up.
void RegisterUiKitTypes();

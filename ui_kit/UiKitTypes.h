#pragma once
// Registration of the UI kit: the scene-object base, canvases and safe area, the screen bases, the
// GUI manager with its factory, modal blocker and back key, the toasts, the effects and widgets,
// the kit's pools and the reward fly-in and outline. Idempotent; also registers the architecture
// and the utilities. The launcher and tests call it before the engine starts up.
void RegisterUiKitTypes();

// The parts RegisterUiKitTypes calls, one per group of folders.
void RegisterUiKitScreenTypes();  // base/, canvas/, screens/, toasts/
void RegisterUiKitGuiTypes();     // gui/
void RegisterUiKitEffectTypes();  // effects/, widgets/
void RegisterUiKitPoolTypes();    // pool/, fx/
void RegisterUiKitDemoTypes();    // demo/

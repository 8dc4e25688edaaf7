#pragma once
// Registration of the screen bases (UICanvasGroupBase, GuiControllerBase, GuiController with its
// Close and CloseImmediate by name), their animation helpers (GentleAnimation, GuiPopupTweener) and
// the DisplayMode enumeration under the names DisplayModeName gives. Idempotent; registers the
// scene-object bases and the engine modules they stand on first.
void RegisterUiKitScreensTypes();

#pragma once
// Registration of the UI module: its component and asset types with their field tables and
// enums ("Platform.UI.*"), the loaders that make sprites of ".png" files and fonts of ".ttf" files
// for Resources (so templates can refer to {"asset": "Sprites/Panel"}), the rectangle, alpha and
// colour properties that animation clips can drive, and the module hooks. Idempotent; registers
// the core, input, render, animation, assets, calls and rx modules first. At every engine start-up the UI takes the UI
// event step (canvases updated, colour fades advanced, typing, pointer events, control states) and the renderer's UI
// pass (canvases drawn in batches); at shutdown it drops its pointers, selection and default font.
//
// Animatable properties (AnimationBindings): RectTransform "anchoredPosition.x|y",
// "sizeDelta.x|y", "anchorMin.x|y", "anchorMax.x|y", "pivot.x|y"; CanvasGroup "alpha";
// Graphic (so Image and Text) "color.r|g|b|a".
namespace platform {
void RegisterUiTypes();
}

#pragma once
// Registration of the widgets: the dialog tabs and their manager and the horizontal scroller.
// ActionEntry, TabCallbackEntry, ColorsMap, SpritesMap, ColorData and SpriteData are plain structs:
// the field tables of the components that hold them visit them. Idempotent; registers the engine's
// UI module first.
void RegisterUiKitWidgetsTypes();

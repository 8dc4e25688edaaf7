#pragma once
// Registration of the cheats folder: the cheats panel CheatsScreen, the menu CheatMenu with its rows
// CheatItemView and the asset CheatFoldouts, and the hooks that give every engine a fresh CheatLogic.
// Idempotent.
void RegisterCheatsTypes();

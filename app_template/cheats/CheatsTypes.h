#pragma once
// Registration of the cheats folder: the cheats panel CheatsScreen, and the hooks that give every
// engine a fresh CheatLogic. Idempotent.
void RegisterCheatsTypes();

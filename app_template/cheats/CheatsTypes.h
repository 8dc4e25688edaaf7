#pragma once
// Registration of the cheats folder: the cheats panel CheatsScreen. Idempotent.
void RegisterCheatsTypes();

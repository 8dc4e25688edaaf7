#pragma once
// Registration of the food folder: the food component CFood. Idempotent.
void RegisterFoodTypes();

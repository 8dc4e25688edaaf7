#pragma once
// Registration of the food folder: the food component CFood, its system ESFood (created automatically)
// and the caterpillar's wandering CaterpillarsMove. Idempotent.
void RegisterFoodTypes();

#pragma once
// Registration of the world folder: Regions and the world manager MWorld. Idempotent.
void RegisterWorldTypes();

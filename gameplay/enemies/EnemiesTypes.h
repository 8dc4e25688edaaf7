#pragma once
// Registration of the enemies folder: EAllObjectTypes, the kind component CAllObjectTypes and the
// enemy component CEnemy. Idempotent.
void RegisterEnemiesTypes();

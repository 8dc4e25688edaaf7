#pragma once
// Registration of the dna folder: DnaConfig, IconsConfig, the in-round bar CBarData with its system ESBar,
// the level-up text system BSLevelTextUpFx (both created automatically) and the lobby bar marker CDNABar.
// Idempotent.
void RegisterDnaTypes();

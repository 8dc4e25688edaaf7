#pragma once
// Registration of the dna folder: DnaConfig, IconsConfig and the lobby bar marker CDNABar. Idempotent.
void RegisterDnaTypes();

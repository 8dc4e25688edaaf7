#pragma once
// Registration of the dna folder: DnaConfig, IconsConfig, the in-round bar CBarData and the lobby bar marker
// CDNABar. Idempotent.
void RegisterDnaTypes();

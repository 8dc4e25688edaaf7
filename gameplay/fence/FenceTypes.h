#pragma once
// Registration of the fence folder: the level's fence-section table FenceSectionsByDinoLvl and the
// breakable piece CDestructible. Idempotent.
void RegisterFenceTypes();

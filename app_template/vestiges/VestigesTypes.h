#pragma once
// Registration of the template's leftover components (Item, CCollector, CItem, CTutorial) and their
// enums, for content that refers to them. Idempotent.
void RegisterVestigesTypes();

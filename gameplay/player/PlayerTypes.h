#pragma once
// Registration of the player folder: CPlayer, CFXes, CTrail and the systems over the entities with a
// CPlayer, ESPlayerControl, ESPlayerEating and ESUIPreference (created automatically). Idempotent.
void RegisterPlayerTypes();

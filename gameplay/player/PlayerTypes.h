#pragma once
// Registration of the player folder: CPlayer, CFXes, CTrail and the system ESUIPreference (created
// automatically, over the entities with a CPlayer). Idempotent.
void RegisterPlayerTypes();

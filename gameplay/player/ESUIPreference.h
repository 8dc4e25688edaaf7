#pragma once
// ESUIPreference: an entity system over the player (entities with a CPlayer), created automatically;
// it keeps no state and does nothing with the player.
#include "architecture/ecs/OnEntitySystem.h"

namespace Vornek::Quillmore::Systems {

class ESUIPreference : public Tessaly::Core::OnEntitySystem {};

}  // namespace Vornek::Quillmore::Systems

#pragma once
// CTrail: marks the player's trail object (the level root finds it among the player's objects).
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"

namespace Vornek::Quillmore::Components {

class CTrail : public Tessaly::Core::EntityComponent<CTrail> {};

}  // namespace Vornek::Quillmore::Components

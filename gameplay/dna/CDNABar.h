#pragma once
// CDNABar: marks the lobby's DNA bar object; the lobby screen uses its subscription group as the owner
// of its bar subscriptions. No system selects it.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"

namespace Vornek::Quillmore::Components {

class CDNABar : public Tessaly::Core::EntityComponent<CDNABar> {};

}  // namespace Vornek::Quillmore::Components

#pragma once
// CAllObjectTypes: an object's kind and its diet. A can eat B when B's ItemType is in A's
// PreferFoodTypes (MTools::CheckDinoFoodPreference). Both are set in the object's template; the player
// and the enemies get the diet of their form from DinoPreferencesConfig at set-up.
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/enemies/EAllObjectTypes.h"

namespace Vornek::Quillmore::Components {

class CAllObjectTypes : public Tessaly::Core::EntityComponent<CAllObjectTypes> {
public:
    // The kind; for a creature its current form.
    Vornek::Corvale::EAllObjectTypes ItemType = Vornek::Corvale::EAllObjectTypes::Parasaurolophus0;

    // The diet: the kinds this object may eat.
    std::vector<Vornek::Corvale::EAllObjectTypes>& PreferFoodTypes() { return _preferFoodTypes; }
    const std::vector<Vornek::Corvale::EAllObjectTypes>& PreferFoodTypes() const { return _preferFoodTypes; }

    std::vector<Vornek::Corvale::EAllObjectTypes> _preferFoodTypes;
};

}  // namespace Vornek::Quillmore::Components

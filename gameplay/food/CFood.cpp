/*
 * Ties a food item's references, effect and place in the edible-food table to its component's life
 * cycle.
 */
#include "gameplay/food/CFood.h"

#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"

using namespace platform;

namespace Vornek::Quillmore::Components {

void CFood::OnComponentCreation() {
    allObjectTypes = Ref<CAllObjectTypes>(GetComponent<CAllObjectTypes>());
    if (fx) fx->sceneObject()->SetActive(false);
}

void CFood::OnComponentEnable() {
    collider = Ref<Collider>(GetComponent<Collider>());
}

void CFood::OnComponentDisable() {
    // Keyed by collider, as ESFood lists it, so a lookup no longer finds it.
    if (M::Game && collider) M::Game->FoodData().erase(collider);
}

}  // namespace Vornek::Quillmore::Components

/*
 * Runs the registration functions of the app template and the gameplay folders in one fixed
 * sequence, once per process. It holds no registration of its own, so a new folder's types join
 * the umbrella by a call added to this list.
 */
#include "gameplay/GameplayTypes.h"

#include "app_template/AppTemplateTypes.h"
#include "gameplay/arrows/ArrowsTypes.h"
#include "gameplay/cameras/CamerasTypes.h"
#include "gameplay/color_schemes/ColorSchemesTypes.h"
#include "gameplay/countdown/CountdownTypes.h"
#include "gameplay/dna/DnaTypes.h"
#include "gameplay/eggs/EggsTypes.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "gameplay/fence/FenceTypes.h"
#include "gameplay/food/FoodTypes.h"
#include "gameplay/outline/OutlineTypes.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/world/WorldTypes.h"

void RegisterGameplayTypes() {
    // The static's initialiser runs once, even when first calls race. A folder's function must not
    // call back into this one, since re-entering the initialiser is undefined behaviour.
    static const bool done = [] {
        RegisterAppTemplateTypes();
        RegisterWorldTypes();
        RegisterColorSchemesTypes();
        RegisterEnemiesTypes();
        RegisterPlayerTypes();
        RegisterDnaTypes();
        RegisterFoodTypes();
        RegisterFenceTypes();
        RegisterCamerasTypes();
        RegisterCountdownTypes();
        RegisterEggsTypes();
        RegisterOutlineTypes();
        RegisterArrowsTypes();
        return true;
    }();
    (void)done;
}

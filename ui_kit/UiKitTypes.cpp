/*
 * Runs the registration groups once per process, inside the initialiser of a function-local
 * static; architecture and utilities go before the kit's own groups.
 */
#include "ui_kit/UiKitTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "utilities/UtilitiesTypes.h"

void RegisterUiKitTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterUtilitiesTypes();
        RegisterUiKitScreenTypes();
        RegisterUiKitGuiTypes();
        RegisterUiKitEffectTypes();
        RegisterUiKitPoolTypes();
        RegisterUiKitDemoTypes();
        return true;
    }();
    (void)done;
}

/*
 * Runs the kit's registration functions one after another inside the initializer of a static
 * local, so the first call does the work and later calls find the static set and return.
 */
#include "ui_kit/UiKitTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "ui_kit/base/BaseTypes.h"
#include "ui_kit/canvas/CanvasTypes.h"
#include "ui_kit/demo/DemoTypes.h"
#include "ui_kit/effects/EffectsTypes.h"
#include "ui_kit/fx/FxTypes.h"
#include "ui_kit/gui/GuiTypes.h"
#include "ui_kit/pool/PoolTypes.h"
#include "ui_kit/screens/ScreensTypes.h"
#include "ui_kit/toasts/ToastsTypes.h"
#include "ui_kit/widgets/WidgetsTypes.h"
#include "utilities/UtilitiesTypes.h"

void RegisterUiKitTypes() {
    // An exception out of any of these calls leaves the static unset, and the next call then runs
    // the whole list again.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterUtilitiesTypes();
        RegisterUiKitBaseTypes();
        RegisterUiKitCanvasTypes();
        RegisterUiKitScreensTypes();
        RegisterUiKitToastsTypes();
        RegisterUiKitGuiTypes();
        RegisterUiKitEffectsTypes();
        RegisterUiKitWidgetsTypes();
        RegisterUiKitPoolTypes();
        RegisterUiKitFxTypes();
        RegisterUiKitDemoTypes();
        return true;
    }();
    (void)done;
}

/*
 * Registers the demo's config, panel, screens, dialogs and driver component, with the fields and
 * methods that are exposed by name. The architecture, screen and GUI registrations are called
 * first, so the function does not depend on the umbrella having run before it. A static local's
 * initializer keeps repeated calls from registering again.
 */
#include "ui_kit/demo/DemoTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/demo/KitDemo.h"
#include "ui_kit/gui/GuiTypes.h"
#include "ui_kit/screens/ScreensTypes.h"

using namespace platform;

void RegisterUiKitDemoTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterUiKitScreensTypes();
        RegisterUiKitGuiTypes();

        RegisterType<KitDemoConfig, Manager<>>("KitDemoConfig").Fields([](KitDemoConfig& c, FieldVisitor& v) {
            v("_showUI", c._showUI);
        });
        RegisterType<KitDemoTopPanel, GuiController>("KitDemoTopPanel");
        // The strings are independent of the member pointers: renaming OpenDialog in C++ leaves
        // its registered name as it was until the string is edited too.
        RegisterType<KitDemoScreen, GuiController>("KitDemoScreen")
            .Method("OpenDialog", &KitDemoScreen::OpenDialog)
            .Method("ShowToast", &KitDemoScreen::ShowToast)
            .Method("NextScreen", &KitDemoScreen::NextScreen);
        RegisterType<KitDemoAnimatedScreen, GuiController>("KitDemoAnimatedScreen")
            .Method("OpenGentleDialog", &KitDemoAnimatedScreen::OpenGentleDialog)
            .Method("PreviousScreen", &KitDemoAnimatedScreen::PreviousScreen);
        RegisterType<KitDemoDialog, GuiController>("KitDemoDialog");
        RegisterType<KitDemoGentleDialog, GuiController>("KitDemoGentleDialog");
        RegisterType<KitDemo, Behaviour>("KitDemo").Fields(
            [](KitDemo& d, FieldVisitor& v) { v("autoplay", d.autoplay); });
        return true;
    }();
    (void)done;
}

#include "ui_kit/widgets/WidgetsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/widgets/CustomHorizontalScroller.h"
#include "ui_kit/widgets/DialogTab.h"
#include "ui_kit/widgets/DialogTabsManager.h"

using namespace platform;

void RegisterUiKitWidgetsTypes() {
    static const bool done = [] {
        RegisterUiTypes();

        RegisterType<DialogTab, Behaviour>("DialogTab").Fields(&DialogTab::VisitFields);
        RegisterType<DialogTabsManager, Behaviour>("DialogTabsManager").Fields(&DialogTabsManager::VisitFields);
        RegisterType<CustomHorizontalScroller, Behaviour>("CustomHorizontalScroller")
            .Fields(&CustomHorizontalScroller::VisitFields);
        return true;
    }();
    (void)done;
}

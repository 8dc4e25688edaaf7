/*
 * Enters the GUI manager, the modal blocker and the back-key listener into the type registry,
 * after the types of the modules they build on. MGui's field table also serves the release of
 * destroyed managers.
 */
#include "ui_kit/gui/GuiTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputTypes.h"
#include "ui_kit/gui/BackButtonListener.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/gui/Modal.h"
#include "ui_kit/screens/ScreensTypes.h"
#include "ui_kit/toasts/ToastsTypes.h"

using namespace platform;

void RegisterUiKitGuiTypes() {
    // The static's initialiser runs on the first call; later calls find it set and register
    // nothing twice.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterInputTypes();
        RegisterUiKitScreensTypes();
        RegisterUiKitToastsTypes();

        RegisterType<MGui, Manager<>>("MGui").Fields([](MGui& m, FieldVisitor& v) {
            v("_config", m._config);
            v("_staticCanvas", m._staticCanvas);
            v("_dynamicCanvas", m._dynamicCanvas);
            // A live manager visited in this mode keeps its stack and pool.
            if (v.mode() == FieldVisitor::Mode::ReleaseDead && !m.IsAlive()) m.ReleaseRuntimeReferences();
        });
        RegisterType<Modal, Behaviour>("Modal").Method("OnClicked", &Modal::OnClicked);
        RegisterType<BackButtonListener, Behaviour>("BackButtonListener")
            .Fields([](BackButtonListener& l, FieldVisitor& v) { v("DisableProcessing", l.DisableProcessing); });
        return true;
    }();
    (void)done;
}

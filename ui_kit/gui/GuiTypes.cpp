#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/gui/BackButtonListener.h"
#include "ui_kit/gui/DisplayMode.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/gui/Modal.h"

using namespace platform;

void RegisterUiKitGuiTypes() {
    static const bool done = [] {
        RegisterEnum<DisplayMode>("DisplayMode", {{DisplayMode::Persistent, "Persistent"},
                                                  {DisplayMode::Screen, "Screen"},
                                                  {DisplayMode::DialogAddFront, "DialogAddFront"},
                                                  {DisplayMode::DialogCloseOthers, "DialogCloseOthers"},
                                                  {DisplayMode::DialogHideScreen, "DialogHideScreen"},
                                                  {DisplayMode::Dialog, "Dialog"}});
        RegisterType<MGui, Manager<>>("MGui").Fields([](MGui& m, FieldVisitor& v) {
            v("_config", m._config);
            v("_staticCanvas", m._staticCanvas);
            v("_dynamicCanvas", m._dynamicCanvas);
            if (v.mode() == FieldVisitor::Mode::ReleaseDead && !m.IsAlive()) m.ReleaseRuntimeReferences();
        });
        RegisterType<Modal, Behaviour>("Modal").Method("OnClicked", &Modal::OnClicked);
        RegisterType<BackButtonListener, Behaviour>("BackButtonListener")
            .Fields([](BackButtonListener& l, FieldVisitor& v) { v("DisableProcessing", l.DisableProcessing); });
        return true;
    }();
    (void)done;
}

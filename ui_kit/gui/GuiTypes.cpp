/*
 * Registers the display modes and three component classes with the type system, including the
 * fields a visitor may reach. The work sits in the initialiser of a function-local static, so
 * repeated calls do it only once.
 */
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
        // The names DisplayModeName gives, so that files and log lines spell the modes alike.
        EnumInfo modes;
        modes.fullName = "DisplayMode";
        // Relies on the modes running without gaps from 0 to Dialog; a mode added after Dialog
        // needs this bound moved.
        for (int value = 0; value <= static_cast<int>(DisplayMode::Dialog); ++value)
            modes.values.emplace_back(value, DisplayModeName(static_cast<DisplayMode>(value)));
        EnumRegistry::Add(typeid(DisplayMode), std::move(modes));
        RegisterType<MGui, Manager<>>("MGui").Fields([](MGui& m, FieldVisitor& v) {
            v("_config", m._config);
            v("_staticCanvas", m._staticCanvas);
            v("_dynamicCanvas", m._dynamicCanvas);
            // Needs both conditions: a releasing visit to a manager that is still alive must leave
            // its stack and pool references alone.
            if (v.mode() == FieldVisitor::Mode::ReleaseDead && !m.IsAlive()) m.ReleaseRuntimeReferences();
        });
        RegisterType<Modal, Behaviour>("Modal").Method("OnClicked", &Modal::OnClicked);
        RegisterType<BackButtonListener, Behaviour>("BackButtonListener")
            .Fields([](BackButtonListener& l, FieldVisitor& v) { v("DisableProcessing", l.DisableProcessing); });
        return true;
    }();
    (void)done;
}

/*
 * Switches a tab's two looks and its button. SetSelected swaps the looks and leaves the button
 * alone; SetTabEnabled goes through it when disabling, then adjusts the effect and the button.
 * Both record the new state before touching a view, so Selected and Enabled change even when
 * references are missing.
 */
#include "ui_kit/widgets/DialogTab.h"

#include "ui_kit/effects/GuiEffect.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

void DialogTab::ReportMissing(const char* field) const {
    VxLog::LogError(std::string("DialogTab '") + _id + "' on '" + objectName() + "': " + field + " is not set");
}

void DialogTab::SetSelected(bool value) {
    _selected = value;
    if (_selectedView)
        _selectedView->SetActive(value);
    else
        ReportMissing("_selectedView");
    if (_deselectedView)
        _deselectedView->SetActive(!value);
    else
        ReportMissing("_deselectedView");
}

void DialogTab::SetTabEnabled(bool value) {
    _enabled = value;
    // Enabling does not select the tab again.
    if (value) {
        if (_deselectedView)
            GuiEffect::Reset(*_deselectedView, Ref<Object>(this));
        else
            ReportMissing("_deselectedView");
    } else {
        SetSelected(false);
        // The base SetSelected has just reported a missing _deselectedView, so this branch stays
        // quiet.
        if (_deselectedView) GuiEffect::Desaturate(*_deselectedView, Ref<Object>(this), true, none);
    }
    if (_button)
        _button->SetInteractable(value);
    else
        ReportMissing("_button");
}

void DialogTab::VisitFields(DialogTab& tab, FieldVisitor& v) {
    v("_id", tab._id);
    v("_button", tab._button);
    v("_selectedView", tab._selectedView);
    v("_deselectedView", tab._deselectedView);
    v("_selected", tab._selected);
    v("_enabled", tab._enabled);
}

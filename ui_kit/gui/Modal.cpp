/*
 * Turns a tap on the blocker into a close of the dialog last bound by Init, unless that dialog
 * forbids it.
 */
#include "ui_kit/gui/Modal.h"

#include "ui_kit/gui/MGui.h"
#include "ui_kit/screens/GuiController.h"

void Modal::Init(MGui* mGui, GuiControllerBase* dialogController) {
    _mGui = mGui;
    _dialogController = dialogController;
}

MGui* Modal::GetMGui() const {
    return dynamic_cast<MGui*>(_mGui.get());
}

GuiControllerBase* Modal::DialogController() const {
    return dynamic_cast<GuiControllerBase*>(_dialogController.get());
}

void Modal::OnClicked() {
    GuiControllerBase* dialog = DialogController();
    if (!dialog) return;
    if (auto* controller = dynamic_cast<GuiController*>(dialog)) {
        if (!controller->IsModal) controller->Close();
        return;
    }
    // A dialog of another class has no IsModal to ask, so the manager closes it.
    if (MGui* mGui = GetMGui()) mGui->Close(dialog, true);
}

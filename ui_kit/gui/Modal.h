#pragma once
// Modal: the modal blocker, the component on the GUI pool's template "Modal". The GUI manager keeps
// one blocker while any dialog is shown, directly behind the topmost dialog in child and sorting
// order, and binds it to that dialog with Init. The template binds its tap (a Button's onClick) to
// the named method OnClicked, which closes the bound dialog with animation, unless the dialog is a
// GuiController marked IsModal; a blocker bound to no dialog does nothing.
#include "platform/core/Component.h"

class MGui;
class GuiControllerBase;

class Modal : public platform::Behaviour {
public:
    void Init(MGui* mGui, GuiControllerBase* dialogController);
    void OnClicked();

    MGui* GetMGui() const;
    // The dialog it belongs to, or null.
    GuiControllerBase* DialogController() const;

private:
    platform::Ref<platform::Object> _mGui;              // an MGui
    platform::Ref<platform::Object> _dialogController;  // a GuiControllerBase
};

#pragma once
// The UI kit's demo (scene "UiKitDemo"): a GUI of each open-and-close animation kind and a driver
// that walks through the kit's services, so the kit can be seen and its templates exercised before
// the game's own screens exist. The GUI pool of the scene holds one template per class below, the
// toast GUI and the modal blocker (assets/Resources/Gui/).
//
// - KitDemoConfig stands in for the game's configuration manager: it only offers ShowUI (true).
// - KitDemoTopPanel (no animation, shown Persistent), KitDemoScreen (alpha cross-fade),
//   KitDemoAnimatedScreen (animator triggers "open"/"close"), KitDemoDialog (popup tweener) and
//   KitDemoGentleDialog (sampled legacy clips). The screens' buttons call the named methods below.
// - KitDemo plays the tour once when `autoplay` is set, writing a line for each step: the panel and
//   the first screen under a fade-out of the cover, a dialog over the screen with the blocker
//   behind it, a tap on the blocker that closes it, toasts, the second screen replacing the first,
//   a dialog closed by the back key, and the connection indicator.
#include "platform/async/Task.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui_kit/gui/IGuiConfig.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/screens/GuiController.h"

class KitDemoConfig : public Manager<KitDemoConfig>, public IGuiConfig {
public:
    platform::rx::ReadOnlyReactiveProperty<bool>& ShowUI() override { return _showUI; }

    platform::rx::ReactiveProperty<bool> _showUI{true};
};

class KitDemoTopPanel : public GuiController {};

class KitDemoScreen : public GuiController {
public:
    // Button calls.
    void OpenDialog();
    void ShowToast();
    void NextScreen();
};

class KitDemoAnimatedScreen : public GuiController {
public:
    void OpenGentleDialog();
    void PreviousScreen();
};

class KitDemoDialog : public GuiController {};
class KitDemoGentleDialog : public GuiController {};

class KitDemo : public platform::Behaviour {
public:
    bool autoplay = true;

protected:
    void OnStart() override;

private:
    platform::Task<> Tour();
};

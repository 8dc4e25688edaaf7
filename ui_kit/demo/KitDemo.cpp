/*
 * Shows the kit at work through the GUI manager in two ways. The button methods reach the manager
 * through the controller they belong to, and without one they log an error and do nothing more.
 * The tour instead resolves the manager asynchronously and paces its calls with delays. Its steps
 * depend on their order, since several act on what an earlier one put on show.
 */
#include "ui_kit/demo/KitDemo.h"

#include "architecture/Managers.h"
#include "platform/async/Awaitables.h"
#include "platform/core/SceneObject.h"
#include "ui_kit/gui/Modal.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

// The manager that showed `controller`, or null after an error line.
IGuiManager* ManagerOf(GuiController& controller) {
    IGuiManager* gui = controller.GetMGui();
    if (!gui) VxLog::LogError("KitDemo: the GUI was not shown by the GUI manager");
    return gui;
}

void Step(std::string_view text) {
    VxLog::Log("KitDemo: " + std::string(text), DebugColor::Blue);
}

}  // namespace

void KitDemoScreen::OpenDialog() {
    if (IGuiManager* gui = ManagerOf(*this)) gui->Show<KitDemoDialog>(DisplayMode::DialogAddFront);
}

void KitDemoScreen::ShowToast() {
    if (IGuiManager* gui = ManagerOf(*this)) gui->ShowMessage("Hello from the toast list");
}

void KitDemoScreen::NextScreen() {
    if (IGuiManager* gui = ManagerOf(*this)) gui->Show<KitDemoAnimatedScreen>(DisplayMode::Screen);
}

void KitDemoAnimatedScreen::OpenGentleDialog() {
    if (IGuiManager* gui = ManagerOf(*this)) gui->Show<KitDemoGentleDialog>(DisplayMode::Dialog);
}

void KitDemoAnimatedScreen::PreviousScreen() {
    if (IGuiManager* gui = ManagerOf(*this)) gui->Show<KitDemoScreen>(DisplayMode::Screen);
}

void KitDemo::OnStart() {
    // Forget detaches the task, so OnStart returns without waiting for the tour.
    if (autoplay) Tour().Forget();
}

// The waits add up to 13.5 seconds, after the manager has been resolved. Without a manager the
// tour ends before its first step.
Task<> KitDemo::Tour() {
    Ref<MGui> gui = co_await Managers::ResolveAsync<MGui>();
    if (!gui) co_return;

    Step("the top panel and the first screen, uncovered by a fade-out");
    gui->Show<KitDemoTopPanel>(DisplayMode::Persistent);
    gui->Show<KitDemoScreen>(DisplayMode::Screen);
    // The 0.5 s fade fits inside the 1 s wait below, so its closing line is due before the dialog
    // step.
    gui->FadeOut.Execute({0.5f, [] { Step("the fade-out has ended"); }});
    co_await Delay(1.0);

    Step("a dialog over the screen, the blocker behind it");
    gui->Show<KitDemoDialog>(DisplayMode::DialogAddFront);
    co_await Delay(2.0);

    Step("a tap on the blocker closes the dialog");
    // With no Modal found, the tap is skipped and the tour goes on.
    if (auto* modal = SceneObject::FindObjectOfType<Modal>()) modal->OnClicked();
    co_await Delay(1.0);

    Step("toasts");
    gui->ShowMessage("The dialog has closed");
    // The 1 s delay falls within the 2 s wait that follows, so the warning is due before the
    // screens change.
    gui->ShowWarning("A warning, one second later", 1.0f);
    co_await Delay(2.0);

    Step("the second screen replaces the first");
    gui->Show<KitDemoAnimatedScreen>(DisplayMode::Screen);
    co_await Delay(1.5);

    Step("a dialog with a sampled clip, closed by the back key");
    gui->Show<KitDemoGentleDialog>(DisplayMode::Dialog);
    co_await Delay(2.0);
    gui->OnAndroidBackButtonPressed();
    co_await Delay(1.0);

    Step("the connection indicator");
    gui->ShowConnection(true, "Connecting...");
    co_await Delay(2.0);
    gui->ShowConnection(false, "Connected");
    co_await Delay(1.0);
    Step("done");
}

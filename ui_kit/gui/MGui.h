#pragma once
// MGui: the application's manager of GUIs. Every screen, dialog and panel is a GUI controller taken
// from the GUI pool (GuiFactory), placed under the static canvas and recorded in a stack of shown
// GUIs (first = bottom, the oldest) with the display mode it was shown in (DisplayMode.h). Beside the
// stack it keeps the modal blocker (Modal), the back key (BackButtonListener) and the screen fades.
//
// Showing (Show(class, mode); the generic Show<T> adds the "Show GUI: {0} with mode {1}" line, the
// OpenedGui list of the ten newest class names and OnGuiStackChanged(controller, true)):
// - Screen first closes (with animation) the GUIs shown as Screen, DialogHideScreen first hides
//   them; then a new object is taken from the pool, its open animation is started and it is placed:
//   under the static canvas, filling it, set up for the mode (Setup), and put in the stack. A Screen
//   goes directly below the oldest Persistent GUI (in the stack and in child order) without raising
//   TopChanged; everything else goes on top and raises TopChanged with the new top.
// - The dialog modes (all but Persistent and Screen) get their own drawing layer and the blocker
//   behind the topmost dialog; DialogAddFront, DialogCloseOthers and DialogHideScreen first hide
//   the dialogs shown, DialogCloseOthers then closes them and is brought down to the base dialog
//   order (the static canvas's order + 2).
// - Closing removes the entry at once; the GUI is despawned when its close animation ends (at once
//   without animation) and then the completion runs: a closed dialog re-shows the topmost hidden
//   dialog, TopChanged is raised, the blocker follows the dialogs left (or goes, and the topmost
//   hidden Screen comes back), then OnGuiStackChanged(controller, false). CloseAll in both forms
//   raises no event; CloseAllExcept (exact classes) raises OnGuiStackChanged per closed GUI at once
//   and TopChanged once; ImmediatelyCloseAllExcept first disables every shown GUI's animations.
// - A despawned GUI goes back to the GUI pool, or is only deactivated in place when its
//   DontDestroyWhenClose is set.
//
// Decisions:
// - Classes are std::type_index values of registered classes; the template and the short names
//   are the last '.'-segment of the registered full name. "Is a T" of the templates uses
//   dynamic_cast (IGuiManager.h).
// - The configuration manager belongs to the layer above the kit: `_config` references a manager
//   component implementing IGuiConfig. The initialisation awaits MPool, then the referenced
//   manager's registration by its run-time class, and uses it through IGuiConfig. A missing pool
//   manager, a missing or wrong `_config`, a missing static canvas or one without its own alpha
//   group ends the initialisation with an error, and the manager is never registered.
// - The GUI pool's copies are enabled once when made, so every show is a re-enable and
//   GuiController::Init runs at every show, the first included.
// - A show whose class has no template in the GUI pool fails (the factory's line and
//   GuiTemplateError) before anything is closed or hidden; a template without the class's
//   component is given back to the pool and fails the show the same way.
// - A missing "Modal" template writes the factory's line (a template without a Modal component
//   writes its own line and goes back to the pool) and the dialog is shown without a blocker: the
//   show completes, with its events; the next dialog tries again.
// - A GUI that is hidden when it is despawned into the pool is shown again first (Hide(false)), so
//   that its next show is not out of view or in a disabled layer.
// - The action that an animated close puts into a GUI's OnClose runs once; a later raise of the
//   same action (it stays on the object) does nothing.
// - A GUI destroyed while in the stack stays there until it is closed, but the place of a new
//   screen and of the blocker no longer counts it. A GUI whose routines cannot run (destroyed,
//   disabled or inactive) cannot play a close animation, so every close of it, the close-all forms
//   included, ends at once as without animation.
// - The back key goes to a snapshot of the stack from the top down; a GUI that an earlier handler
//   closed is skipped.
// - A missing fade cover writes "No fade canvas group attached" to the engine's error log and skips
//   the fade and its callback.
// - Disabling the manager also disposes it (its back-key handler is removed), so a re-enable adds
//   the handler once again.
// - Operations that need the static canvas or the pool before the initialisation has ended raise
//   std::logic_error; closing a null controller or CloseAll with an empty predicate raises
//   ArgumentMissingError, and a show in a value outside DisplayMode std::invalid_argument, before
//   anything changes.
// - The editor-set canvases are typed references (a reference of another type is a load error).
// - Every operation stays virtual, so that tests can stand a double in for the manager.
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "architecture/MPool.h"
#include "architecture/Manager.h"
#include "platform/async/Routine.h"
#include "platform/core/Delegate.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"
#include "ui_kit/canvas/DynamicCanvas.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/gui/GuiFactory.h"
#include "ui_kit/gui/IGuiConfig.h"
#include "ui_kit/screens/GuiControllerBase.h"
#include "ui_kit/screens/IGuiManager.h"

class BackButtonListener;

class MGui : public Manager<MGui>, public IGuiManager {
public:
    // One entry of the stack; it never changes once made.
    class DisplayVO {
    public:
        DisplayVO(GuiControllerBase& controller, DisplayMode mode) : _controller(&controller), _displayMode(mode) {}
        GuiControllerBase* Controller() const { return _controller.get(); }
        DisplayMode GetDisplayMode() const { return _displayMode; }

    private:
        platform::Ref<GuiControllerBase> _controller;
        DisplayMode _displayMode;
    };

    // The payload of FadeIn and FadeOut: seconds of real time, and what to run when done (or empty).
    struct FadeArgs {
        float duration = 0;
        std::function<void()> callback;
    };

    using IGuiManager::Close;
    using IGuiManager::Show;
    using IGuiManager::TryGet;
    using IGuiManager::TryGetOrCreate;

    // While true, a fade-in makes the fade cover block input.
    platform::rx::ReactiveProperty<bool> IsFadeEffectBlocking{false};
    platform::rx::ReactiveCommand<FadeArgs> FadeIn;
    platform::rx::ReactiveCommand<FadeArgs> FadeOut;
    // The manager itself once its initialisation has ended, null before.
    platform::rx::ReactiveProperty<IGuiManager*> GuiManager{nullptr};

    // Editor-set.
    platform::Ref<Manager<>> _config;  // a manager implementing IGuiConfig
    platform::Ref<StaticCanvas> _staticCanvas;
    platform::Ref<DynamicCanvas> _dynamicCanvas;  // held only

    platform::Event<void(GuiControllerBase*)> TopChanged;
    platform::Event<void(GuiControllerBase*, bool)> OnGuiStackChanged;

    // ---- IGuiManager ----
    void AddOnBackButton(const BackButtonHandler& handler) override;
    void RemoveOnBackButton(const BackButtonHandler& handler) override;
    void AddTopChanged(const TopChangedHandler& handler) override { TopChanged.Add(handler); }
    void RemoveTopChanged(const TopChangedHandler& handler) override { TopChanged.Remove(handler); }
    void AddOnGuiStackChanged(const StackChangedHandler& handler) override { OnGuiStackChanged.Add(handler); }
    void RemoveOnGuiStackChanged(const StackChangedHandler& handler) override { OnGuiStackChanged.Remove(handler); }

    void OnAndroidBackButtonPressed() override;
    void DisableBackButtonProcessing(bool value, int priority) override;
    void DisableBackButtonProcessing(bool disable) override;

    std::string LastOpenedGui() const override;
    const std::vector<std::string>* OpenedGui() const override { return _openedGui ? &*_openedGui : nullptr; }

    std::vector<GuiControllerBase*> StackControllers() const override;
    GuiControllerBase* TryGet(std::type_index typeToGet) override;
    GuiControllerBase* TryGet(const ClassTest& isA) override;
    void TryGet(const ClassTest& isA, const InitMethod& callback, bool waitForController) override;
    GuiControllerBase* TryGetOrCreate(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) override;
    GuiControllerBase* ShowGeneric(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) override;
    GuiControllerBase* Show(std::type_index guiType, DisplayMode mode) override;

    GuiControllerBase* GetStackLast() const override;
    GuiControllerBase* GetStackLast(DisplayMode mode) const override;
    std::vector<GuiControllerBase*> GetStack(DisplayMode mode) const override;
    bool HasOpenWindows() const override;
    bool ModalWindowOpened() const override;
    int GetCurrentMaxSortingOrder() const override;

    void ShowAlert(const std::string& message) override;
    void ShowWarning(const std::string& message, float delay) override;
    void ShowMessage(const std::string& message) override;
    void ShowConnection(bool connecting, const std::string& message) override;

    void Close(GuiControllerBase* controller, bool animate) override;
    void CloseAll() override;
    void CloseAll(const std::function<bool(GuiControllerBase&)>& predicate) override;
    void ImmediatelyCloseAllExcept(const std::vector<std::type_index>& classes) override;
    void CloseAllExcept(const std::vector<std::type_index>& classes) override;
    void CloseAllDialogs() override;

    // Clears LifetimeDisposables and removes the manager's handler from the back-key listener.
    void Dispose() override;

    // Lets go of the stack, the blocker, the listener, the factory and the managers. The field table
    // calls it when the manager has been destroyed, so that the manager and its GUIs, which refer
    // back to it, do not keep each other's memory.
    void ReleaseRuntimeReferences();

protected:
    platform::Task<> ManagerInitialization() override;
    void OnManagerDisable() override;

    // Hands the manager to a GuiController.
    virtual void SetEnvironment(GuiControllerBase& controller);
    // Binds the blocker to the top dialog (or to none).
    virtual void InitModal(GuiControllerBase* dialog);
    // Puts the blocker directly behind the top dialog in child and sorting order.
    virtual void UpdateModal();
    // Runs when no shown GUI took the back key; nothing here.
    virtual void OnAndroidBackButtonPressedAndNobodyCares() {}

    // Closes with animation, over a snapshot from the bottom, the controllers of the matching entries.
    void CloseInStack(const std::function<bool(const DisplayVO&)>& predicate);
    // Hide(value) on the controllers of the matching entries, over a snapshot from the bottom.
    void SetHide(const std::function<bool(const DisplayVO&)>& predicate, bool value);

private:
    void RequireInitialised() const;
    void InitController(platform::SceneObject& object, GuiControllerBase& controller, DisplayMode mode);
    void ResetUiRect(platform::SceneObject& object);
    void AnimateAndDespawn(GuiControllerBase& controller, std::function<void()> completion);
    void Despawn(GuiControllerBase& controller);
    void ReturnToPool(platform::SceneObject& object);
    void CompleteClose(GuiControllerBase& controller, DisplayMode mode);
    std::list<DisplayVO>::iterator GetFromStack(const GuiControllerBase* controller);
    bool InStack(const GuiControllerBase* controller) const;
    void OnTopChanged();
    void CreateModal();
    void DespawnModal();
    void FadeInHandler(const FadeArgs& args);
    void FadeOutHandler(const FadeArgs& args);
    platform::Routine WaitForController(ClassTest isA, InitMethod callback);
    BackButtonHandler BackKeyHandler();

    platform::Ref<MPool> _pool;
    IGuiConfig* _configInterface = nullptr;
    platform::Ref<Manager<>> _configManager;  // keeps the resolved configuration manager
    platform::Ref<platform::Transform> _root;
    std::unique_ptr<GuiFactory> _factory;
    std::list<DisplayVO> _guiStack;
    platform::Ref<platform::SceneObject> _modal;
    platform::Ref<platform::Object> _backButtonListener;  // a BackButtonListener
    platform::Tween _fadeTweener;
    platform::Ref<platform::SpawnPool> _spawnPool;
    std::optional<std::vector<std::string>> _openedGui;
    int _priorityOfDisableBackButtonProcessing = 0;
};

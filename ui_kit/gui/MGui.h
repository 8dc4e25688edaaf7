#pragma once
// MGui: the application's manager of GUIs. Every screen, dialog and panel is a GUI controller taken
// from the GUI pool (GuiFactory), placed under the static canvas and recorded in a stack of shown
// GUIs (first = bottom, the oldest) with the display mode it was shown in (DisplayMode.h). Beside the
// stack it keeps the modal blocker (the "Modal" template, behind the topmost dialog), the back key
// (BackButtonListener) and the screen fades.
//
// Classes are std::type_index values of registered classes; short names are the last '.'-segment
// of the registered full name. Before the initialisation has ended (it awaits MPool and the
// `_config` manager, an IGuiConfig) operations that need the canvas or the pool raise
// std::logic_error. Every operation stays virtual, so that tests can stand a double in for it.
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
    // Without a fade cover the fade and its callback are skipped, with an error line.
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

    // Editor-set. A missing or wrong `_config`, or a static canvas missing or without its own alpha
    // group, ends the initialisation with an error and the manager is never registered.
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

    // Offers the back key to a snapshot of the stack from the top down; a GUI an earlier handler
    // closed is skipped.
    void OnAndroidBackButtonPressed() override;
    void DisableBackButtonProcessing(bool value, int priority) override;
    void DisableBackButtonProcessing(bool disable) override;

    std::string LastOpenedGui() const override;
    // The class names of the ten newest generic shows (IGuiManager.h), or null before any.
    const std::vector<std::string>* OpenedGui() const override { return _openedGui ? &*_openedGui : nullptr; }

    std::vector<GuiControllerBase*> StackControllers() const override;
    GuiControllerBase* TryGet(std::type_index typeToGet) override;
    GuiControllerBase* TryGet(const ClassTest& isA) override;
    void TryGet(const ClassTest& isA, const InitMethod& callback, bool waitForController) override;
    GuiControllerBase* TryGetOrCreate(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) override;
    GuiControllerBase* ShowGeneric(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) override;
    // Takes the class's GUI from the pool, starts its open animation and places it for the mode:
    // - Screen first closes (animated) the GUIs shown as Screen, DialogHideScreen hides them. A
    //   Screen goes directly below the oldest Persistent GUI without raising TopChanged; every other
    //   mode goes on top and raises TopChanged.
    // - The dialog modes get their own drawing layer and the blocker behind the topmost dialog;
    //   DialogAddFront, DialogCloseOthers and DialogHideScreen first hide the dialogs shown, and
    //   DialogCloseOthers then closes them and takes the base dialog order (the canvas's + 2).
    // The generic show adds its log line, OpenedGui and OnGuiStackChanged (IGuiManager.h). GuiController::Init runs at
    // every show. A class without a template (or whose template lacks its component) fails with GuiTemplateError, and a
    // mode outside DisplayMode raises std::invalid_argument, before anything is closed or hidden. Without a usable
    // "Modal" template a dialog is shown without a blocker (the next dialog tries again).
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

    // Removes the entry at once; the GUI goes back to the pool (or is only deactivated, with
    // DontDestroyWhenClose) when its close animation ends, at once without animation or when it
    // cannot run routines. Then a closed dialog re-shows the topmost hidden dialog, TopChanged is
    // raised, the blocker follows the dialogs left (or goes, and the topmost hidden Screen comes
    // back), and OnGuiStackChanged(controller, false). A null controller raises
    // ArgumentMissingError. A GUI destroyed while in the stack stays there until it is closed, but
    // no longer counts for the place of a new screen or of the blocker.
    void Close(GuiControllerBase* controller, bool animate) override;
    // The close-all forms raise no event; an empty predicate raises ArgumentMissingError.
    void CloseAll() override;
    void CloseAll(const std::function<bool(GuiControllerBase&)>& predicate) override;
    // As CloseAllExcept, with every shown GUI's animations disabled first.
    void ImmediatelyCloseAllExcept(const std::vector<std::type_index>& classes) override;
    // Closes all but the exact classes: OnGuiStackChanged per closed GUI at once, TopChanged once.
    void CloseAllExcept(const std::vector<std::type_index>& classes) override;
    void CloseAllDialogs() override;

    // Clears LifetimeDisposables and removes the manager's handler from the back-key listener; a
    // disabled manager is disposed too, so a re-enable adds the handler once again.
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

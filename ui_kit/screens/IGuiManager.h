#pragma once
// IGuiManager: the GUI manager as screens and other subsystems call it (MGui, in gui/, implements it;
// see MGui.h for the behaviour). It sits beside the screen bases so that they reach the manager
// without depending on its implementation. A class is a std::type_index of a registered GUI class; "is a T" tests the
// controller's run-time class with dynamic_cast, TryGet(class) with the type registry (the class itself, a class
// derived from it, or one implementing it). The templates are conveniences over the virtual
// operations; a class given as a value (TryGetOrCreate(class, ...), IsA(class)) is tested through
// the registry, which gives the same answer for every registered class.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Delegate.h"
#include "ui_kit/screens/DisplayMode.h"

class GuiControllerBase;

class IGuiManager {
public:
    using BackButtonHandler = platform::Delegate<void()>;
    using TopChangedHandler = platform::Delegate<void(GuiControllerBase*)>;
    using StackChangedHandler = platform::Delegate<void(GuiControllerBase*, bool)>;
    using InitMethod = std::function<void(GuiControllerBase&)>;
    // "Is a T", as a test of a controller.
    using ClassTest = std::function<bool(GuiControllerBase&)>;

    virtual ~IGuiManager() = default;

    // The disposable interface: ends the manager's subscriptions.
    virtual void Dispose() = 0;

    virtual void AddOnBackButton(const BackButtonHandler& handler) = 0;
    virtual void RemoveOnBackButton(const BackButtonHandler& handler) = 0;
    virtual void AddTopChanged(const TopChangedHandler& handler) = 0;
    virtual void RemoveTopChanged(const TopChangedHandler& handler) = 0;
    virtual void AddOnGuiStackChanged(const StackChangedHandler& handler) = 0;
    virtual void RemoveOnGuiStackChanged(const StackChangedHandler& handler) = 0;

    virtual void OnAndroidBackButtonPressed() = 0;
    virtual void DisableBackButtonProcessing(bool value, int priority) = 0;
    virtual void DisableBackButtonProcessing(bool disable) = 0;

    virtual std::string LastOpenedGui() const = 0;
    // Null until the first generic show.
    virtual const std::vector<std::string>* OpenedGui() const = 0;

    // Every controller in the stack, bottom to top.
    virtual std::vector<GuiControllerBase*> StackControllers() const = 0;
    virtual GuiControllerBase* TryGet(std::type_index typeToGet) = 0;
    // The controller of the oldest live entry that passes the test, or null (TryGet<T>()).
    virtual GuiControllerBase* TryGet(const ClassTest& isA) = 0;
    // Without waiting: one look-up, and the callback when something was found. With waiting: looks
    // at once and then once a frame, without a time limit, until found (TryGet<T>(callback, wait)).
    virtual void TryGet(const ClassTest& isA, const InitMethod& callback, bool waitForController) = 0;
    // The generic show (log line, OpenedGui, OnGuiStackChanged); initMethod may be empty.
    virtual GuiControllerBase* ShowGeneric(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) = 0;
    // The plain show: no log, no OpenedGui, no OnGuiStackChanged.
    virtual GuiControllerBase* Show(std::type_index guiType, DisplayMode mode) = 0;
    virtual GuiControllerBase* TryGetOrCreate(std::type_index guiType, DisplayMode mode,
                                              const InitMethod& initMethod) = 0;

    virtual GuiControllerBase* GetStackLast() const = 0;
    virtual GuiControllerBase* GetStackLast(DisplayMode mode) const = 0;
    virtual std::vector<GuiControllerBase*> GetStack(DisplayMode mode) const = 0;
    virtual bool HasOpenWindows() const = 0;
    virtual bool ModalWindowOpened() const = 0;
    virtual int GetCurrentMaxSortingOrder() const = 0;

    virtual void ShowAlert(const std::string& message) = 0;
    virtual void ShowWarning(const std::string& message, float delay) = 0;
    virtual void ShowMessage(const std::string& message) = 0;
    virtual void ShowConnection(bool connecting, const std::string& message) = 0;

    virtual void Close(GuiControllerBase* controller, bool animate) = 0;
    virtual void CloseAll() = 0;
    virtual void CloseAll(const std::function<bool(GuiControllerBase&)>& predicate) = 0;
    virtual void ImmediatelyCloseAllExcept(const std::vector<std::type_index>& classes) = 0;
    virtual void CloseAllExcept(const std::vector<std::type_index>& classes) = 0;
    virtual void CloseAllDialogs() = 0;

    // Every controller that is a T, bottom to top.
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (GuiControllerBase* controller : StackControllers())
            if (auto* t = dynamic_cast<T*>(controller)) found.push_back(t);
        return found;
    }
    template <class T>
    T* TryGet() {
        return dynamic_cast<T*>(TryGet(IsA<T>()));
    }
    template <class T>
    void TryGet(const std::function<void(T&)>& callback, bool waitForController) {
        TryGet(IsA<T>(), Wrap(callback), waitForController);
    }
    // Closes, with animation, every shown GUI that is a T (bottom to top).
    template <class T>
    void Close() {
        for (T* controller : GetAll<T>()) Close(controller, true);
    }
    template <class T>
    T* Show(DisplayMode mode, const std::function<void(T&)>& initMethod = {}) {
        return dynamic_cast<T*>(ShowGeneric(typeid(T), mode, Wrap(initMethod)));
    }
    template <class T>
    T* TryGetOrCreate(DisplayMode mode, const std::function<void(T&)>& initMethod = {}) {
        return dynamic_cast<T*>(TryGetOrCreate(typeid(T), mode, Wrap(initMethod)));
    }

    template <class T>
    static ClassTest IsA() {
        return [](GuiControllerBase& controller) { return dynamic_cast<T*>(&controller) != nullptr; };
    }
    // The registry's test: the controller's run-time class is the class, derives from it or
    // implements it.
    static ClassTest IsA(std::type_index type);

private:
    template <class T>
    static InitMethod Wrap(const std::function<void(T&)>& initMethod) {
        if (!initMethod) return {};
        return [initMethod](GuiControllerBase& controller) {
            if (auto* t = dynamic_cast<T*>(&controller)) initMethod(*t);
        };
    }
};

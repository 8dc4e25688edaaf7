/*
 * Shows and closes GUIs by keeping one list, _guiStack, in step with the objects under the static
 * canvas. A show runs from ShowGeneric through Show, which gets an object from the factory, to
 * InitController, which records it and places the blocker. A close takes the entry out first, then
 * AnimateAndDespawn gives the object back, and CompleteClose brings back what was hidden and
 * raises the events. ManagerInitialization has to end before the first show, since it sets the
 * root, factory, pool and listener that the other methods use.
 */
#include "ui_kit/gui/MGui.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "architecture/Managers.h"
#include "platform/core/ArgumentMissingError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/gui/BackButtonListener.h"
#include "ui_kit/gui/Modal.h"
#include "ui_kit/screens/GuiController.h"
#include "ui_kit/toasts/ScreenMessage.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

std::string ShortName(std::type_index type) {
    return GuiFactory::TemplateName(TypeRegistry::NameOf(type));
}

// typeid on a reference gives the run-time class, so a GUI asked for by a base class is named by
// its actual class.
std::string ShortNameOf(const GuiControllerBase& controller) {
    return ShortName(typeid(controller));
}

std::string FullNameOf(const Object& object) {
    return TypeRegistry::NameOf(typeid(object));
}

// The dialog modes that first hide the dialogs already shown.
bool HidesDialogs(DisplayMode mode) {
    // DisplayMode::Dialog is not among them, so a show in that mode leaves earlier dialogs
    // visible.
    return mode == DisplayMode::DialogAddFront || mode == DisplayMode::DialogCloseOthers ||
           mode == DisplayMode::DialogHideScreen;
}

bool IsScreenEntry(const MGui::DisplayVO& entry) {
    return entry.GetDisplayMode() == DisplayMode::Screen;
}

bool IsDialogEntry(const MGui::DisplayVO& entry) {
    return IsDialogMode(entry.GetDisplayMode());
}

bool IsKnownMode(DisplayMode mode) {
    // Takes Persistent and Dialog as the ends of the enumeration; a mode added outside them would
    // be refused by Show.
    return mode >= DisplayMode::Persistent && mode <= DisplayMode::Dialog;
}

// False for a GUI destroyed while in the stack: it stays there until it is closed, but has no place
// in the child order any more.
bool IsLive(const GuiControllerBase& controller) {
    const SceneObject* owner = controller.ownerOrNull();
    return controller.IsAlive() && owner && owner->IsAlive();
}

// Whether the GUI's routines can run, and so its close animation can play.
bool CanAnimate(const GuiControllerBase& controller) {
    // IsLive has to come first: it proves that ownerOrNull is not null before the last test
    // dereferences it.
    return IsLive(controller) && controller.enabled() && controller.ownerOrNull()->activeInHierarchy();
}

// The component of the object whose run-time class is, derives from or implements the class.
GuiControllerBase* ControllerOf(const SceneObject& object, std::type_index guiType) {
    // Components are tried in the object's order and the first match wins.
    for (const Ref<Component>& component : object.components())
        if (auto* controller = dynamic_cast<GuiControllerBase*>(component.get()))
            if (TypeRegistry::IsAssignable(typeid(*controller), guiType)) return controller;
    return nullptr;
}

// What an animated close leaves in the GUI's OnClose; the first raise takes it out, so later raises
// of the same action do nothing.
struct PendingClose {
    Ref<Object> manager;  // the MGui
    std::function<void()> completion;
};

}  // namespace

// ---- initialisation ----

Task<> MGui::ManagerInitialization() {
    co_await Manager::ManagerInitialization();

    _pool = co_await Managers::ResolveAsync<MPool>();
    if (!_pool) throw std::runtime_error("MGui: the pool manager MPool is not registered.");
    if (!_config) throw std::runtime_error("MGui: the configuration manager (_config) is not set.");
    // The interface is checked on the referenced object before the wait, so a wrong component
    // fails at once and not after the resolve timeout.
    Manager<>& referenced = *_config;
    if (!dynamic_cast<IGuiConfig*>(&referenced))
        throw std::runtime_error("MGui: the configuration manager " + FullNameOf(referenced) +
                                 " does not implement IGuiConfig.");
    Ref<Manager<>> config;
    // During shutdown the container is not touched; config stays null and the next check ends the
    // initialisation.
    if (!ManagersContainer::IsShuttingDown())
        config = co_await ManagersContainer::Instance()->ResolveAsync(typeid(referenced),
                                                                      ManagersContainer::DEFAULT_TIMEOUT);
    if (!config)
        throw std::runtime_error("MGui: the configuration manager " + FullNameOf(referenced) + " is not registered.");
    _configManager = config;
    // A plain pointer into the object that _configManager keeps alive, so the two are set and
    // cleared together.
    _configInterface = dynamic_cast<IGuiConfig*>(config.get());

    if (!_staticCanvas) throw std::runtime_error("MGui: the static canvas (_staticCanvas) is not set.");
    Ref<ui::CanvasGroup> canvasGroup(_staticCanvas->GetComponent<ui::CanvasGroup>());
    if (!canvasGroup) throw std::runtime_error("MGui: the static canvas has no alpha group of its own.");
    // The subscription holds its own reference to the alpha group and tests it at each change, as
    // the canvas may be destroyed before the subscription ends. Only the alpha changes; the GUIs
    // stay active and in the stack.
    _configInterface->ShowUI()
        .Subscribe([canvasGroup](bool show) {
            if (canvasGroup) canvasGroup->SetAlpha(show ? 1.0f : 0.0f);
        })
        .AddTo(LifetimeDisposables);

    _spawnPool = _pool->GUIPool();
    _root = &_staticCanvas->transform();
    _factory = std::make_unique<GuiFactory>();

    // A listener already placed under the canvas is used as it is; otherwise one is made on a new
    // object below the root.
    BackButtonListener* listener = _staticCanvas->GetComponentInChildren<BackButtonListener>();
    if (!listener) {
        Ref<SceneObject> holder = SceneObject::Create("BackButtonListener");
        holder->transform().SetParent(_root.get(), false);
        listener = holder->AddComponent<BackButtonListener>();
    }
    _backButtonListener = listener;
    listener->OnBackButton.Add(BackKeyHandler());

    FadeIn.Subscribe([this](const FadeArgs& args) { FadeInHandler(args); }).AddTo(LifetimeDisposables);
    FadeOut.Subscribe([this](const FadeArgs& args) { FadeOutHandler(args); }).AddTo(LifetimeDisposables);

    // Published last, so that whoever reacts to GuiManager finds the factory, pool, root and
    // back-key listener in place.
    GuiManager.SetValue(static_cast<IGuiManager*>(this));
}

void MGui::OnManagerDisable() {
    Dispose();
}

void MGui::Dispose() {
    // Ends the ShowUI subscription and both fade subscriptions made during initialisation.
    LifetimeDisposables.Clear();
    // The listener is still null if initialisation never got that far; the cast then gives null
    // and there is nothing to remove.
    if (auto* listener = dynamic_cast<BackButtonListener*>(_backButtonListener.get()))
        listener->OnBackButton.Remove(BackKeyHandler());
}

void MGui::ReleaseRuntimeReferences() {
    _guiStack.clear();
    _modal = none;
    _backButtonListener = none;
    _spawnPool = none;
    _factory.reset();
    _root = none;
    _configInterface = nullptr;
    _configManager = none;
    _pool = none;
}

IGuiManager::BackButtonHandler MGui::BackKeyHandler() {
    // Adding and removing both build the handler here, from the same object, method and name, so
    // that the removal names the handler that was added.
    return BackButtonHandler(this, &MGui::OnAndroidBackButtonPressed, "OnAndroidBackButtonPressed");
}

void MGui::RequireInitialised() const {
    // Both are set after the last co_await of the initialisation. ReleaseRuntimeReferences resets
    // them, so a use after it raises the same error.
    if (!_factory || !_root)
        throw std::logic_error("MGui: the GUI manager is used before its initialisation has ended.");
}

// ---- showing ----

GuiControllerBase* MGui::ShowGeneric(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) {
    VxLog::Log(text::Format("Show GUI: {0} with mode {1}", ShortName(guiType), DisplayModeName(mode)),
               DebugColor::Gray);
    // By the time initMethod runs, the GUI is set up, in the stack and, unless placed below a
    // Persistent one, already announced by TopChanged.
    GuiControllerBase* controller = Show(guiType, mode);
    if (initMethod) initMethod(*controller);
    controller->transform().SetLocalRotation(Quaternion::identity());
    // The blocker takes its sorting order from the dialog's canvas, so it has to be placed again
    // once that order has been reset.
    if (mode == DisplayMode::DialogCloseOthers) {
        if (auto* dialog = dynamic_cast<GuiController*>(controller)) {
            dialog->ResetSortingOrder();
            UpdateModal();
        }
    }
    // Newest name first. The eleventh show makes the list 11 long for a moment, then the oldest
    // name drops off the end.
    if (!_openedGui) _openedGui.emplace();
    _openedGui->insert(_openedGui->begin(), ShortNameOf(*controller));
    if (_openedGui->size() > 10) _openedGui->pop_back();
    OnGuiStackChanged.Invoke(controller, true);
    return controller;
}

GuiControllerBase* MGui::Show(std::type_index guiType, DisplayMode mode) {
    RequireInitialised();
    if (!IsKnownMode(mode))
        throw std::invalid_argument("MGui: " + std::to_string(static_cast<int>(mode)) + " is not a display mode.");
    _factory->RequireTemplate(guiType);
    if (mode == DisplayMode::DialogHideScreen) {
        SetHide(IsScreenEntry, true);
    } else if (mode == DisplayMode::Screen) {
        // Close erases the entries before it animates, so the old screens have left the stack
        // while their objects may still be on the canvas, playing their close animation.
        CloseInStack(IsScreenEntry);
    }
    Ref<SceneObject> object = _factory->CreateGuiObject(guiType);
    GuiControllerBase* controller = ControllerOf(*object, guiType);
    if (!controller) {
        // The object has already been taken from the factory, so it is handed back before the
        // error leaves this method.
        ReturnToPool(*object);
        const std::string fullName = TypeRegistry::NameOf(guiType);
        throw GuiTemplateError("The template " + GuiFactory::TemplateName(fullName) + " in GuiPool has no " + fullName +
                               " component.");
    }
    controller->AnimateOpen();
    InitController(*object, *controller, mode);
    return controller;
}

void MGui::InitController(SceneObject& object, GuiControllerBase& controller, DisplayMode mode) {
    SetEnvironment(controller);
    ResetUiRect(object);
    DisplayVO entry(controller, mode);
    controller.Setup(mode);
    // The new entry is not in the stack yet, so this cannot hide the dialog being shown.
    if (HidesDialogs(mode)) SetHide(IsDialogEntry, true);

    // The search runs from the bottom and so finds the oldest Persistent GUI. It must be live,
    // because its place in the child order is read next.
    auto persistent = std::find_if(_guiStack.begin(), _guiStack.end(), [](const DisplayVO& e) {
        return e.GetDisplayMode() == DisplayMode::Persistent && IsLive(*e.Controller());
    });
    // Stack and child order are changed alike. With the Persistent GUI at child index 2, the new
    // screen takes index 2 and the Persistent GUI moves to 3, so it is still drawn above the
    // screen.
    if (mode == DisplayMode::Screen && persistent != _guiStack.end()) {
        const int index = persistent->Controller()->transform().GetSiblingIndex();
        _guiStack.insert(persistent, entry);
        object.transform().SetSiblingIndex(index);
        return;
    }
    _guiStack.push_back(entry);
    OnTopChanged();
    if (!IsDialogMode(mode)) return;
    // CreateModal does nothing when a blocker exists, so UpdateModal is what moves it behind the
    // new dialog.
    CreateModal();
    UpdateModal();
    // The others are closed only now that the new dialog is in the stack. CompleteClose then finds
    // a visible dialog on top, so it neither re-shows one of the hidden dialogs nor gives the
    // blocker back.
    if (mode == DisplayMode::DialogCloseOthers)
        CloseInStack([&controller](const DisplayVO& e) { return IsDialogEntry(e) && e.Controller() != &controller; });
}

void MGui::SetEnvironment(GuiControllerBase& controller) {
    // A controller that derives from GuiControllerBase but not from GuiController gets no manager.
    if (auto* guiController = dynamic_cast<GuiController*>(&controller)) guiController->SetEnvironment(this);
}

void MGui::ResetUiRect(SceneObject& object) {
    Transform& t = object.transform();
    // A pooled object can bring position, scale and offsets from an earlier use; all are reset
    // after it has been put under the root. The blocker goes through here too.
    t.SetParent(_root.get(), false);
    t.SetLocalPosition(Vector3::zero());
    t.SetLocalScale(Vector3::one());
    if (ui::RectTransform* rect = ui::RectTransform::Of(object)) {
        rect->SetOffsetMin(Vector2::zero());
        rect->SetOffsetMax(Vector2::zero());
    }
}

// ---- look-ups ----

std::vector<GuiControllerBase*> MGui::StackControllers() const {
    std::vector<GuiControllerBase*> controllers;
    controllers.reserve(_guiStack.size());
    for (const DisplayVO& entry : _guiStack) controllers.push_back(entry.Controller());
    return controllers;
}

GuiControllerBase* MGui::TryGet(const ClassTest& isA) {
    for (const DisplayVO& entry : _guiStack) {
        GuiControllerBase* controller = entry.Controller();
        // A destroyed GUI can still have an entry, so it is skipped before the test looks at it.
        if (controller->IsAlive() && isA(*controller)) return controller;
    }
    return nullptr;
}

void MGui::TryGet(const ClassTest& isA, const InitMethod& callback, bool waitForController) {
    // Without waiting, the callback runs before this returns or not at all.
    if (!waitForController) {
        if (GuiControllerBase* controller = TryGet(isA); controller && callback) callback(*controller);
        return;
    }
    StartRoutine(*this, WaitForController(isA, callback));
}

// The test and the callback are taken by value, because the routine goes on after the call that
// started it has returned and references could dangle.
Routine MGui::WaitForController(ClassTest isA, InitMethod callback) {
    for (;;) {
        if (GuiControllerBase* controller = TryGet(isA)) {
            if (callback) callback(*controller);
            co_return;
        }
        // Looks again at the next step of the routine. There is no time limit; the wait ends when
        // a match appears or the routine is stopped.
        co_yield nullptr;
    }
}

GuiControllerBase* MGui::TryGet(std::type_index typeToGet) {
    // Compares run-time classes through the registry, so a registered base class finds a derived
    // GUI. Of several matches the oldest is returned.
    for (const DisplayVO& entry : _guiStack)
        if (TypeRegistry::IsAssignable(typeid(*entry.Controller()), typeToGet)) return entry.Controller();
    return nullptr;
}

GuiControllerBase* MGui::TryGetOrCreate(std::type_index guiType, DisplayMode mode, const InitMethod& initMethod) {
    // When a GUI of the class is already in the stack, mode and initMethod are not used.
    if (GuiControllerBase* shown = TryGet(IsA(guiType))) return shown;
    return ShowGeneric(guiType, mode, initMethod);
}

GuiControllerBase* MGui::GetStackLast() const {
    return _guiStack.empty() ? nullptr : _guiStack.back().Controller();
}

GuiControllerBase* MGui::GetStackLast(DisplayMode mode) const {
    // Searches from the top, so the newest GUI in this mode is returned, hidden or not.
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it)
        if (it->GetDisplayMode() == mode) return it->Controller();
    return nullptr;
}

std::vector<GuiControllerBase*> MGui::GetStack(DisplayMode mode) const {
    std::vector<GuiControllerBase*> controllers;
    for (const DisplayVO& entry : _guiStack)
        if (entry.GetDisplayMode() == mode) controllers.push_back(entry.Controller());
    return controllers;
}

bool MGui::HasOpenWindows() const {
    // Counts GUIs that draw in a canvas of their own, whatever their display mode.
    return std::any_of(_guiStack.begin(), _guiStack.end(), [](const DisplayVO& e) {
        auto* controller = dynamic_cast<GuiController*>(e.Controller());
        return controller && controller->InOwnCanvas();
    });
}

bool MGui::ModalWindowOpened() const {
    // Hidden dialogs count as well, so the blocker stays as long as one dialog entry is left.
    return std::any_of(_guiStack.begin(), _guiStack.end(), IsDialogEntry);
}

int MGui::GetCurrentMaxSortingOrder() const {
    // Starting at 0 makes 0 the lowest result, also for an empty stack or when all orders are
    // negative.
    int highest = 0;
    for (const DisplayVO& entry : _guiStack)
        if (auto* controller = dynamic_cast<GuiController*>(entry.Controller()))
            highest = std::max(highest, controller->SortingOrder());
    return highest;
}

std::string MGui::LastOpenedGui() const {
    return _openedGui && !_openedGui->empty() ? _openedGui->front() : std::string();
}

std::list<MGui::DisplayVO>::iterator MGui::GetFromStack(const GuiControllerBase* controller) {
    return std::find_if(_guiStack.begin(), _guiStack.end(),
                        [controller](const DisplayVO& e) { return e.Controller() == controller; });
}

bool MGui::InStack(const GuiControllerBase* controller) const {
    return std::any_of(_guiStack.begin(), _guiStack.end(),
                       [controller](const DisplayVO& e) { return e.Controller() == controller; });
}

void MGui::OnTopChanged() {
    TopChanged.Invoke(GetStackLast());
}

// ---- toasts ----

void MGui::ShowAlert(const std::string& message) {
    // The toasts are asked for as Persistent: a new screen goes below such a GUI and closes only
    // Screen entries, so toasts outlast a change of screen.
    if (auto* toasts = TryGetOrCreate<ScreenMessage>(DisplayMode::Persistent)) toasts->ShowAlert(message);
}

void MGui::ShowWarning(const std::string& message, float delay) {
    if (auto* toasts = TryGetOrCreate<ScreenMessage>(DisplayMode::Persistent)) toasts->ShowWarning(message, delay);
}

void MGui::ShowMessage(const std::string& message) {
    if (auto* toasts = TryGetOrCreate<ScreenMessage>(DisplayMode::Persistent)) toasts->ShowMessage(message);
}

void MGui::ShowConnection(bool connecting, const std::string& message) {
    if (auto* toasts = TryGetOrCreate<ScreenMessage>(DisplayMode::Persistent))
        toasts->ShowConnection(connecting, message);
}

// ---- closing ----

void MGui::Close(GuiControllerBase* controller, bool animate) {
    if (!controller) throw ArgumentMissingError("controller");
    VxLog::Log("Close GUI: " + ShortNameOf(*controller), DebugColor::Gray);
    auto entry = GetFromStack(controller);
    // A second Close of the same GUI ends here with a warning, as the first call took the entry
    // out even if its animation is still running.
    if (entry == _guiStack.end()) {
        VxLog::LogWarning("Cannot close screen " + FullNameOf(*controller) + ". It's not in the GUI stack",
                          DebugColor::Gray);
        return;
    }
    // Copied now because erasing the entry invalidates the iterator.
    const DisplayMode mode = entry->GetDisplayMode();
    // The entry may hold the last reference, and the controller is still used after the erase.
    Ref<GuiControllerBase> keep(controller);
    _guiStack.erase(entry);
    if (animate) {
        AnimateAndDespawn(*controller, [this, controller, mode] { CompleteClose(*controller, mode); });
    } else {
        Despawn(*controller);
        CompleteClose(*controller, mode);
    }
}

void MGui::AnimateAndDespawn(GuiControllerBase& controller, std::function<void()> completion) {
    if (!CanAnimate(controller)) {
        // With no animation possible the whole close, completion included, is over before this
        // returns.
        Despawn(controller);
        if (completion) completion();
        return;
    }
    // std::function copies its captures, so the state is shared: emptying it through one copy of
    // the action empties it for every copy.
    auto pending = std::make_shared<PendingClose>();
    pending->manager = Ref<Object>(this);
    pending->completion = std::move(completion);
    controller.OnClose = [self = &controller, pending] {
        // Both parts are moved out before Despawn runs, so a raise of OnClose from inside Despawn
        // or the completion finds no manager and returns.
        Ref<Object> manager = std::move(pending->manager);
        std::function<void()> then = std::move(pending->completion);
        if (!manager) return;
        static_cast<MGui*>(manager.get())->Despawn(*self);
        if (then) then();
    };
    // Started only after OnClose is set, so an animation that ends at once still finds its action.
    controller.AnimateClose();
}

void MGui::Despawn(GuiControllerBase& controller) {
    Ref<GuiControllerBase> keep(&controller);
    // Runs for a destroyed GUI too; only the handling of the scene object below needs a living
    // owner.
    controller.Dispose();
    SceneObject* object = controller.ownerOrNull();
    if (!object || !object->IsAlive()) return;
    // Such a GUI is switched off but stays under its present parent and never reaches the pool
    // here.
    if (controller.DontDestroyWhenClose()) {
        object->SetActive(false);
        return;
    }
    // The hidden state is undone before the object goes back, so its next use does not start
    // hidden.
    if (controller.IsHidden()) controller.Hide(false);
    ReturnToPool(*object);
}

void MGui::ReturnToPool(SceneObject& object) {
    if (!_spawnPool) throw MissingObjectError("MGui: the GUI pool is missing or has been destroyed.");
    // Moved out from under the canvas first, so a pooled object no longer takes part in the child
    // order there.
    object.transform().SetParent(&_spawnPool->transform());
    _spawnPool->Despawn(object);
}

void MGui::CompleteClose(GuiControllerBase& controller, DisplayMode mode) {
    Ref<GuiControllerBase> keep(&controller);
    const bool dialog = IsDialogMode(mode);
    if (dialog) {
        // Only the topmost remaining dialog comes back. With two hidden dialogs under a third,
        // closing the third shows the second; the first stays hidden until the second is closed as
        // well.
        auto top = std::find_if(_guiStack.rbegin(), _guiStack.rend(), IsDialogEntry);
        if (top != _guiStack.rend() && top->Controller()->IsHidden()) {
            GuiControllerBase* shown = top->Controller();
            shown->Hide(false);
            shown->AnimateOpen();
        }
    }
    // Raised after the dialog below is visible again, but before the blocker has moved.
    OnTopChanged();
    if (dialog) {
        if (!ModalWindowOpened()) {
            DespawnModal();
            // A screen hidden by DialogHideScreen returns when the last dialog has gone, not when
            // the dialog that hid it closes.
            if (GuiControllerBase* screen = GetStackLast(DisplayMode::Screen); screen && screen->IsHidden()) {
                screen->Hide(false);
                screen->AnimateOpen();
            }
        } else {
            UpdateModal();
        }
    }
    // The controller may already be in the pool here; the reference taken at the top keeps it
    // valid for the handlers.
    OnGuiStackChanged.Invoke(&controller, false);
}

void MGui::CloseInStack(const std::function<bool(const DisplayVO&)>& predicate) {
    // Close erases from _guiStack, which would break a loop over the list itself. The copied
    // entries also keep their controllers referenced until the end.
    std::vector<DisplayVO> snapshot;
    for (const DisplayVO& entry : _guiStack)
        if (predicate(entry)) snapshot.push_back(entry);
    for (const DisplayVO& entry : snapshot) Close(entry.Controller(), true);
}

void MGui::SetHide(const std::function<bool(const DisplayVO&)>& predicate, bool value) {
    std::vector<DisplayVO> snapshot;
    for (const DisplayVO& entry : _guiStack)
        if (predicate(entry)) snapshot.push_back(entry);
    // Hide calls into the GUI, whose code may change the stack, so this loop too runs over a copy.
    for (const DisplayVO& entry : snapshot) entry.Controller()->Hide(value);
}

void MGui::CloseAllDialogs() {
    CloseInStack(IsDialogEntry);
}

void MGui::CloseAll() {
    DespawnModal();
    std::vector<DisplayVO> snapshot(_guiStack.begin(), _guiStack.end());
    // The empty completion means CompleteClose does not run: no hidden dialog or screen is brought
    // back between the closes.
    for (const DisplayVO& entry : snapshot) AnimateAndDespawn(*entry.Controller(), {});
    // Entries stay in the stack until every close has been started, unlike in Close, where the
    // entry goes first.
    _guiStack.clear();
}

void MGui::CloseAll(const std::function<bool(GuiControllerBase&)>& predicate) {
    if (!predicate) throw ArgumentMissingError("predicate");
    DespawnModal();
    std::vector<DisplayVO> snapshot(_guiStack.begin(), _guiStack.end());
    std::vector<const GuiControllerBase*> closed;
    for (const DisplayVO& entry : snapshot) {
        // The stack is still whole while the predicate is asked, so it may look at other GUIs
        // through the manager.
        if (!predicate(*entry.Controller())) continue;
        closed.push_back(entry.Controller());
        AnimateAndDespawn(*entry.Controller(), {});
    }
    // Removes by controller and not by position, so entries added in the meantime by a close stay
    // in the stack.
    _guiStack.remove_if([&closed](const DisplayVO& e) {
        return std::find(closed.begin(), closed.end(), e.Controller()) != closed.end();
    });
}

void MGui::CloseAllExcept(const std::vector<std::type_index>& classes) {
    auto listed = [&classes](std::type_index type) {
        // Compares exact types: listing a base class does not keep a GUI of a derived class.
        return std::find(classes.begin(), classes.end(), type) != classes.end();
    };
    // The blocker has no stack entry, so it is kept only when Modal itself is listed.
    if (!listed(typeid(Modal))) DespawnModal();
    std::vector<DisplayVO> snapshot(_guiStack.begin(), _guiStack.end());
    for (const DisplayVO& entry : snapshot) {
        GuiControllerBase* controller = entry.Controller();
        if (listed(typeid(*controller))) continue;
        AnimateAndDespawn(*controller, {});
        // Looked up afresh, because code run by the close or by an event handler may already have
        // removed the entry.
        if (auto at = GetFromStack(controller); at != _guiStack.end()) _guiStack.erase(at);
        OnGuiStackChanged.Invoke(controller, false);
    }
    OnTopChanged();
}

void MGui::ImmediatelyCloseAllExcept(const std::vector<std::type_index>& classes) {
    // Controllers that are not a GuiController have no such switch here and may still animate. The
    // setting also reaches the GUIs that stay open.
    for (const DisplayVO& entry : _guiStack)
        if (auto* controller = dynamic_cast<GuiController*>(entry.Controller())) controller->DisableAnimation();
    CloseAllExcept(classes);
}

// ---- modal blocker ----

void MGui::CreateModal() {
    // One blocker serves all dialogs; it is moved between them and not made per dialog.
    if (_modal) return;
    Ref<SceneObject> modal;
    try {
        modal = _factory->CreateModalObject();
    } catch (const GuiTemplateError&) {
        return;  // the factory has written its line; the dialog stays without a blocker
    }
    // Checked before _modal is set, so an unusable object is never kept as the blocker.
    if (!modal->GetComponent<Modal>()) {
        ReturnToPool(*modal);
        VxLog::LogError("The template Modal in GuiPool has no Modal component");
        return;
    }
    _modal = modal;
    ResetUiRect(*_modal);
}

void MGui::UpdateModal() {
    if (!_modal) return;
    Transform& blocker = _modal->transform();
    // The blocker leaves its old place before the indices are read, or it would be counted among
    // them. With screen 0, blocker 1, dialog 2 the order becomes screen 0, dialog 1, blocker 2;
    // setting the blocker to 1 then pushes the dialog to 2, right above it.
    blocker.SetAsLastSibling();
    int best = 0;
    GuiControllerBase* top = nullptr;
    for (const DisplayVO& entry : _guiStack) {
        if (!IsDialogEntry(entry) || !IsLive(*entry.Controller())) continue;
        const int index = entry.Controller()->transform().GetSiblingIndex();
        // The dialog highest in the child order wins, which need not be the last one in the stack.
        if (index > best) {
            best = index;
            top = entry.Controller();
        }
    }
    blocker.SetSiblingIndex(std::max(best, 0));
    InitModal(top);
    // InitModal can be overridden and runs code of the blocker, so the blocker is tested again
    // before use.
    if (!_modal) return;

    GuiController* dialog = nullptr;
    // This search goes by the stack from the top and takes the first live GUI with its own canvas,
    // apart from the dialog chosen by child order above.
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend() && !dialog; ++it) {
        auto* controller = dynamic_cast<GuiController*>(it->Controller());
        if (controller && IsLive(*controller) && controller->InOwnCanvas()) dialog = controller;
    }
    ui::Canvas* dialogCanvas = dialog ? dialog->OwnCanvas() : nullptr;
    // Without such a canvas the child order set above is all that places the blocker.
    if (!dialogCanvas) return;
    auto* canvas = _modal->GetComponent<ui::Canvas>();
    if (!canvas) {
        canvas = _modal->AddComponent<ui::Canvas>();
        if (!_modal->GetComponent<ui::GraphicRaycaster>()) _modal->AddComponent<ui::GraphicRaycaster>();
    }
    canvas->SetOverrideSorting(true);
    // A dialog canvas at order 12 puts the blocker at 11, one step behind it.
    canvas->SetSortingOrder(dialogCanvas->sortingOrder() - 1);
}

void MGui::InitModal(GuiControllerBase* dialog) {
    _modal->transform().SetLocalRotation(Quaternion::identity());
    // dialog is null when UpdateModal found none, so Modal::Init has to take a null dialog.
    if (auto* modal = _modal->GetComponent<Modal>()) modal->Init(this, dialog);
}

void MGui::DespawnModal() {
    if (_modal) ReturnToPool(*_modal);
    // Cleared so that the next dialog takes a blocker from the factory again.
    _modal = none;
}

// ---- back key ----

void MGui::AddOnBackButton(const BackButtonHandler& handler) {
    RequireInitialised();
    // The static cast relies on ManagerInitialization storing nothing but a BackButtonListener in
    // this field.
    static_cast<BackButtonListener*>(_backButtonListener.get())->OnBackButton.Add(handler);
}

void MGui::RemoveOnBackButton(const BackButtonHandler& handler) {
    RequireInitialised();
    static_cast<BackButtonListener*>(_backButtonListener.get())->OnBackButton.Remove(handler);
}

void MGui::OnAndroidBackButtonPressed() {
    // Holds references, so a GUI closed by an earlier handler can still be looked up by its
    // pointer and skipped.
    std::vector<Ref<GuiControllerBase>> snapshot;
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) snapshot.emplace_back(it->Controller());
    for (const Ref<GuiControllerBase>& controller : snapshot) {
        if (!InStack(controller.get())) continue;
        // The first GUI that returns true ends the round; those below it are not asked.
        if (controller->OnAndroidBackButton()) return;
    }
    OnAndroidBackButtonPressedAndNobodyCares();
}

void MGui::DisableBackButtonProcessing(bool value, int priority) {
    RequireInitialised();
    // The stored priority starts at 0 and only rises. After a call with 5, a call with 3 is
    // ignored while 5 or more is accepted; passing false does not lower it.
    if (priority < _priorityOfDisableBackButtonProcessing) return;
    static_cast<BackButtonListener*>(_backButtonListener.get())->DisableProcessing = value;
    _priorityOfDisableBackButtonProcessing = priority;
}

void MGui::DisableBackButtonProcessing(bool disable) {
    RequireInitialised();
    // Takes effect whatever the stored priority is, and leaves that priority unchanged.
    static_cast<BackButtonListener*>(_backButtonListener.get())->DisableProcessing = disable;
}

// ---- screen fades ----

void MGui::FadeInHandler(const FadeArgs& args) {
    ui::CanvasGroup* cover = _staticCanvas ? _staticCanvas->FadeCanvasGroup() : nullptr;
    if (!cover) {
        Log::Error("No fade canvas group attached");
        return;
    }
    // Brings the cover to the end of its siblings, above GUIs added since the last fade.
    cover->transform().SetAsLastSibling();
    // The flag is read when the fade starts; changing it later does not affect a fade already
    // running.
    if (IsFadeEffectBlocking.Value()) cover->SetBlocksRaycasts(true);
    Ref<ui::CanvasGroup> target(cover);
    // The tween reads the present alpha as its start, so a fade-in that interrupts a fade-out goes
    // on from where the cover stands.
    Tween fade = Tweens::To([target] { return target->alpha(); }, [target](float alpha) { target->SetAlpha(alpha); },
                            1.0f, args.duration);
    // The fade under way is stopped first, so that two tweens do not write the same alpha.
    _fadeTweener.Kill(false);
    fade.SetTarget(target).SetUpdate(true);
    if (args.callback) fade.OnComplete(args.callback);
    _fadeTweener = fade;
}

void MGui::FadeOutHandler(const FadeArgs& args) {
    ui::CanvasGroup* cover = _staticCanvas ? _staticCanvas->FadeCanvasGroup() : nullptr;
    if (!cover) {
        Log::Error("No fade canvas group attached");
        return;
    }
    Ref<ui::CanvasGroup> target(cover);
    Tween fade = Tweens::To([target] { return target->alpha(); }, [target](float alpha) { target->SetAlpha(alpha); },
                            0.0f, args.duration);
    _fadeTweener.Kill(false);
    fade.SetTarget(target).SetUpdate(true).OnComplete([target, callback = args.callback] {
        // Input is released only when the cover has faded out, before the callback runs, and
        // whatever IsFadeEffectBlocking says by then.
        if (target) target->SetBlocksRaycasts(false);
        if (callback) callback();
    });
    _fadeTweener = fade;
}

/*
 * Runs one GUI's showing from sorting to closing. Setup places its own canvas above those already
 * shown, AnimateOpen and AnimateClose pick a path by _animationType, and the paths end in
 * RaiseOnOpen or RaiseOnClose, directly or through a callback. The fades and the animator wait
 * share currentAnimationRoutine, so starting one stops the one before it. Close and CloseImmediate
 * go through the manager stored by SetEnvironment, which therefore has to run before Setup and
 * before any close.
 */
#include "ui_kit/screens/GuiController.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/screens/GentleAnimation.h"
#include "ui_kit/screens/GuiPopupTweener.h"
#include "ui_kit/screens/IGuiManager.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

GuiController::GuiController() = default;
GuiController::~GuiController() = default;

std::string GuiController::FullClassName() const {
    // The typeid of *this is the run-time type, so log lines name the concrete subclass.
    return TypeRegistry::NameOf(typeid(*this));
}

IGuiManager* GuiController::GetMGui() const {
    return _mGui ? dynamic_cast<IGuiManager*>(_mGui.get()) : nullptr;
}

GentleAnimation* GuiController::Gentle() const {
    return _gentleAnimation ? dynamic_cast<GentleAnimation*>(_gentleAnimation.get()) : nullptr;
}

GuiPopupTweener* GuiController::Popup() const {
    return _popupTweener ? dynamic_cast<GuiPopupTweener*>(_popupTweener.get()) : nullptr;
}

void GuiController::SetEnvironment(IGuiManager* mGui) {
    // A cross-cast from the interface to the engine object, so that a Ref can track its lifetime.
    // Null, or a manager that is no Object, is stored as null, and GetMGui then returns null.
    _mGui = dynamic_cast<Object*>(mGui);
}

// Writes `order` only when it returns true; `operation` completes the error sentence.
bool GuiController::StaticCanvasOrder(int& order, const char* operation) const {
    StaticCanvas* staticCanvas = StaticCanvas::Instance();
    ui::Canvas* layer = staticCanvas ? staticCanvas->CanvasObject() : nullptr;
    if (!layer) {
        VxLog::LogErrorFormat("{0}: there is no static canvas with a drawing layer, so {1}", FullClassName(),
                              operation);
        return false;
    }
    order = layer->sortingOrder();
    return true;
}

void GuiController::Setup(DisplayMode mode) {
    GuiControllerBase::Setup(mode);
    ui::Canvas* canvas = OwnCanvas();
    if (!canvas) return;
    // This value stays when automatic sorting is off or cannot be done; otherwise SortOwnCanvas
    // replaces it.
    _sortingOrder = canvas->sortingOrder();
    if (!forceNoAutoSorting) SortOwnCanvas(*canvas);
    if (!GetComponent<ui::GraphicRaycaster>()) sceneObject()->AddComponent<ui::GraphicRaycaster>();
}

void GuiController::SortOwnCanvas(ui::Canvas& canvas) {
    IGuiManager* mGui = GetMGui();
    if (!mGui) {
        VxLog::LogErrorFormat("{0} has no GUI manager, so its drawing layer cannot be sorted", FullClassName());
        return;
    }
    int base = 0;
    if (!StaticCanvasOrder(base, "its drawing layer cannot be sorted")) return;
    // With a highest order of 4 and a static canvas at 100, _sortingOrder becomes 6 and the canvas
    // gets 106; the step of 2 leaves order 5 free in between.
    _sortingOrder = mGui->GetCurrentMaxSortingOrder() + 2;
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(base + _sortingOrder);
}

void GuiController::ResetSortingOrder() {
    ui::Canvas* canvas = OwnCanvas();
    if (!canvas) return;
    int base = 0;
    if (!StaticCanvasOrder(base, "its sorting order cannot be reset")) return;
    canvas->SetSortingOrder(base + 2);
}

void GuiController::AnimateOpen() {
    // The mark wins over every animation type, and OnOpen is raised before this call returns.
    if (_animationDisabled) {
        RaiseOnOpen();
        return;
    }
    switch (_animationType) {
        case AnimationType::None:
            RaiseOnOpen();
            break;
        case AnimationType::Animator:
            Animate("open", _openSpeed, [this] { RaiseOnOpen(); });
            break;
        case AnimationType::GentleAnimation:
            PlayGentle(true);
            break;
        case AnimationType::CrossFade:
            StopCurrentAnimationRoutine();
            if (ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
            currentAnimationRoutine = CrossFadeAlpha(1, _crossFadeSpeed, 0, TransitionType::MoveTowards, [this] {
                // The handle is emptied before the event: a handler that closes the GUI at once
                // stores a new routine here, and clearing afterwards would lose that handle.
                currentAnimationRoutine = {};
                RaiseOnOpen();
            });
            break;
        case AnimationType::PopupTweener:
            if (GuiPopupTweener* popup = Popup())
                popup->StartOpenTween().Forget();
            else
                VxLog::LogWarning("No PopupFX for " + FullClassName(), DebugColor::Gray);
            // OnOpen does not wait for the tween, which has only been started, and it also comes
            // when there is no tweener.
            RaiseOnOpen();
            break;
        default:
            VxLog::LogErrorFormat("{0}: unknown animation type {1}; opened without animation", FullClassName(),
                                  static_cast<int>(_animationType));
            RaiseOnOpen();
            break;
    }
}

void GuiController::AnimateClose() {
    _closing = true;
    if (_animationDisabled) {
        RaiseOnClose();
        return;
    }
    switch (_animationType) {
        case AnimationType::None:
            RaiseOnClose();
            break;
        case AnimationType::Animator:
            // A handle still set means an animator wait is running. Closing then cuts it short and
            // raises OnClose at once, without the "close" trigger; a second call during the close
            // wait does the same.
            if (currentAnimationRoutine) {
                StopCurrentAnimationRoutine();
                RaiseOnClose();
            } else {
                Animate("close", _closeSpeed, [this] { RaiseOnClose(); });
            }
            break;
        case AnimationType::GentleAnimation:
            PlayGentle(false);
            break;
        case AnimationType::CrossFade:
        // The popup type has no closing tween here and shares the fade. Alpha is first set to 1,
        // so a GUI caught halfway through its opening fade jumps to full before fading out.
        case AnimationType::PopupTweener:
            StopCurrentAnimationRoutine();
            if (ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
            currentAnimationRoutine =
                CrossFadeAlpha(0, _crossFadeSpeed, 0, TransitionType::MoveTowards, [this] { RaiseOnClose(); });
            break;
        default:
            VxLog::LogErrorFormat("{0}: unknown animation type {1}; closed without animation", FullClassName(),
                                  static_cast<int>(_animationType));
            RaiseOnClose();
            break;
    }
}

void GuiController::PlayGentle(bool open) {
    StopCurrentAnimationRoutine();
    GentleAnimation* gentle = Gentle();
    if (!gentle) {
        VxLog::LogWarning("No GentleAnimation for " + FullClassName(), DebugColor::Gray);
        if (open)
            RaiseOnOpen();
        else
            RaiseOnClose();
        return;
    }
    // Drops an unfinished clip with its callback, so an opening cut short by a close does not
    // raise OnOpen later.
    gentle->Stop();
    // The gentle animation may live outside this GUI and outlast it: a destroyed GUI raises nothing.
    gentle->PlayClipByIndex(open ? 0 : 1, [self = Ref<GuiController>(this), open](const std::string&) {
        if (!self) return;
        if (open)
            self->RaiseOnOpen();
        else
            self->RaiseOnClose();
    });
}

float GuiController::GetAnimationTime(const std::string& name, float speed, bool activate) {
    if (speed == 0 || !std::isfinite(speed)) {
        VxLog::LogErrorFormat("{0}: the \"{1}\" animation cannot play at speed {2}; it ends without waiting",
                              FullClassName(), name, speed);
        return 0;
    }
    float longest = 0;
    for (Animator* animator : GetComponentsInChildren<Animator>(false)) {
        // Set before the clip search, so animators without a matching clip change speed too.
        animator->SetSpeed(speed);
        AnimatorController* controller = animator->runtimeAnimatorController();
        if (!controller) continue;
        for (const Ref<AnimationClip>& clip : controller->animationClips()) {
            if (!clip || clip->name() != name) continue;
            if (activate) animator->SetTrigger(name);
            longest = std::max(longest, clip->length());
            // One match per animator is enough: the trigger is set once, and later clips of the
            // same name are not measured.
            break;
        }
    }
    // Clips of 0.5 s and 0.8 s at speed 2 give 0.4 s; with no match the result is 0.
    return longest / speed;
}

void GuiController::Animate(const std::string& name, float speed, std::function<void()> done) {
    StopCurrentAnimationRoutine();
    currentAnimationRoutine = StartRoutine(*this, AnimateRoutine(name, speed, std::move(done)));
}

// The parameters are taken by value because the coroutine outlives the call to Animate; references
// to its arguments could dangle after the wait.
Routine GuiController::AnimateRoutine(std::string name, float speed, std::function<void()> done) {
    const float time = GetAnimationTime(name, speed, true);
    co_yield platform::WaitForSeconds(time);
    // Emptied before `done` runs, so a close made from OnOpen finds no running routine in
    // AnimateClose and plays its "close" animation instead of ending at once.
    currentAnimationRoutine = {};
    if (done) done();
}

void GuiController::StopCurrentAnimationRoutine() {
    if (!currentAnimationRoutine) return;
    StopRoutine(*this, currentAnimationRoutine);
    currentAnimationRoutine = {};
}

void GuiController::DisableAnimation() {
    _animationDisabled = true;
}

void GuiController::Close() {
    IGuiManager* mGui = GetMGui();
    if (!mGui) {
        VxLog::LogErrorFormat("{0} has no GUI manager, so it cannot close", FullClassName());
        return;
    }
    mGui->Close(this, true);
}

void GuiController::CloseImmediate() {
    IGuiManager* mGui = GetMGui();
    if (!mGui) {
        VxLog::LogErrorFormat("{0} has no GUI manager, so it cannot close", FullClassName());
        return;
    }
    // Both groups are emptied before the manager is called, so subscriptions held in them no
    // longer react to the closing.
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    mGui->Close(this, false);
    RaiseOnClose();
}

bool GuiController::OnAndroidBackButton() {
    if (_displayMode == DisplayMode::Persistent || _displayMode == DisplayMode::Screen) return false;
    Close();
    return true;
}

void GuiController::Dispose() {
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    _closing = false;
}

Task<> GuiController::Init() {
    co_return;
}

void GuiController::OnEnable() {
    if (firstEnable) {
        firstEnable = false;
        return;
    }
    Init().Forget();
}

// Looks for a gentle animation only when none is assigned and the GUI is not closing: first on its
// own object, then on direct children in order, taking the first found. Deeper descendants are not
// searched. If nothing turns up, PlayGentle raises its event without a clip.
void GuiController::OnStart() {
    if (_closing || Gentle()) return;
    if (auto* own = GetComponent<GentleAnimation>()) {
        _gentleAnimation = own;
        return;
    }
    for (Transform* child : transform().children()) {
        if (auto* gentle = child->ownerOrNull()->GetComponent<GentleAnimation>()) {
            _gentleAnimation = gentle;
            return;
        }
    }
}

void GuiController::OnDisable() {
    // Clearing, unlike disposing, leaves the groups usable, so the Init of the next showing can
    // subscribe again without handlers piling up from earlier showings.
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
}

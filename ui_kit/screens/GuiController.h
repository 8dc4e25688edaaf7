#pragma once
// GuiController: the base of every screen, dialog and panel. It adds the open and close animations
// (none, animator triggers "open"/"close", a sampled legacy clip, an alpha cross-fade, a popup
// tweener), the sorting of dialog layers above the GUIs already shown, the Init hook that screens
// override, the subscription groups of a GUI and closing through the GUI manager that showed it
// (reached through IGuiManager).
//
// Init runs on every showing of the GUI: on each enable except the first one after creation (the GUI
// pool instantiates each copy active and then deactivates it, so every showing is a re-enable). An
// error inside Init ends Init only.
//
// A GUI object is reused by the GUI pool: the constructor's defaults apply once per object, and
// firstEnable, DisableAnimation's mark and the manager's OnClose stay with the object; Dispose (run by
// the manager at every close) clears only the subscription groups and the closing mark.
//
// Decisions on faults (each writes a VxLog error and ends only the operation named):
// - Without a manager (never shown through one), Close and CloseImmediate do nothing, and Setup leaves
//   the drawing layer unsorted; likewise without a live static canvas for Setup and
//   ResetSortingOrder. Setup still gives the GUI its input hit-tester, so the dialog takes input.
// - An animator animation at a speed of 0 (or one that is not finite) would wait for ever (or for a
//   time that is not a number): its wait is 0 instead, so the GUI's event comes in the next frame, and
//   the animators are left untouched.
#include <string>

#include "platform/async/Task.h"
#include "platform/rx/Disposable.h"
#include "ui_kit/screens/GuiControllerBase.h"

class IGuiManager;
class GentleAnimation;
class GuiPopupTweener;

class GuiController : public GuiControllerBase {
public:
    enum class AnimationType : int32_t { None = 0, Animator = 1, GentleAnimation = 2, CrossFade = 3, PopupTweener = 4 };

    GuiController();
    ~GuiController() override;

    // The GUI's sorting order relative to the static canvas.
    int SortingOrder() const { return _sortingOrder; }
    // A dialog the modal blocker does not close.
    bool IsModal = false;
    // The manager that showed the GUI, or null (also once that manager has been destroyed).
    IGuiManager* GetMGui() const;

    void Dispose() override;
    void Setup(DisplayMode mode) override;
    void AnimateOpen() override;
    void AnimateClose() override;
    // Persistent and Screen GUIs pass the key on (false); a dialog closes itself and takes it.
    bool OnAndroidBackButton() override;
    // An animated close through the manager.
    void Close() override;

    // Stores the manager that shows the GUI (an engine object, such as MGui).
    virtual void SetEnvironment(IGuiManager* mGui);
    // Clears the subscription groups, closes through the manager without animation, then raises OnClose.
    virtual void CloseImmediate();
    // From now on (for the object's whole life) both animations end at once.
    void DisableAnimation();
    bool AnimationDisabled() const { return _animationDisabled; }
    // The own layer's order becomes the static canvas's order + 2 (SortingOrder is unchanged).
    void ResetSortingOrder();
    // The longest clip named `name` over the animators on the object and its active descendants,
    // divided by speed; sets their speed, and the trigger when activate.
    float GetAnimationTime(const std::string& name, float speed, bool activate);

    AnimationType _animationType = AnimationType::CrossFade;
    platform::Ref<platform::Object> _gentleAnimation;  // a GentleAnimation
    platform::Ref<platform::Object> _popupTweener;     // a GuiPopupTweener
    float _crossFadeSpeed = 4;
    float _openSpeed = 1;
    float _closeSpeed = 1;
    bool forceNoAutoSorting = false;

protected:
    platform::rx::CompositeDisposable& LifetimeDisposables() { return _lifetimeDisposables; }
    platform::rx::CompositeDisposable& ButtonBindings() { return _buttonBindings; }

    // Subclasses that override these call the base version.
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // The screen's initialisation; started and not awaited.
    virtual platform::Task<> Init();
    // Sets the trigger `name` on the animators (GetAnimationTime), waits the longest clip, then runs done.
    void Animate(const std::string& name, float speed, std::function<void()> done);
    virtual void StopCurrentAnimationRoutine();

    bool _closing = false;
    bool _animationDisabled = false;
    int _sortingOrder = 0;
    bool firstEnable = true;
    platform::RoutineHandle currentAnimationRoutine;

private:
    GentleAnimation* Gentle() const;
    GuiPopupTweener* Popup() const;
    // Plays the open (index 0) or close (index 1) clip of the gentle animation, then raises OnOpen or
    // OnClose; raises it at once, with a warning, without a gentle animation.
    void PlayGentle(bool open);
    platform::Routine AnimateRoutine(std::string name, float speed, std::function<void()> done);
    // Sorts the own layer above the GUIs shown: the manager's highest order + 2 over the static canvas.
    void SortOwnCanvas(platform::ui::Canvas& canvas);
    // The static canvas's sorting order, or none (with an error naming `operation`).
    bool StaticCanvasOrder(int& order, const char* operation) const;
    std::string FullClassName() const;

    platform::Ref<platform::Object> _mGui;
    platform::rx::CompositeDisposable _lifetimeDisposables;
    platform::rx::CompositeDisposable _buttonBindings;
};

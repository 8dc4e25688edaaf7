#pragma once
// GuiController: the base of every screen, dialog and panel. It adds the open and close animations
// (none, animator triggers "open"/"close", a sampled legacy clip, an alpha cross-fade, a popup
// tweener), the sorting of dialog layers above the GUIs already shown, the Init hook that screens
// override, the subscription groups of a GUI and closing through the GUI manager that showed it.
//
// Init runs on every showing of the GUI: on each enable except the first one after creation (see
// the GUI factory for how a copy created at its first showing still gets it). An error inside
// Init ends Init only.
#include <string>

#include "platform/async/Task.h"
#include "platform/rx/Disposable.h"
#include "ui_kit/screens/GuiControllerBase.h"

class MGui;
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
    // The manager that showed the GUI, or null.
    MGui* GetMGui() const;

    void Dispose() override;
    void Setup(DisplayMode mode) override;
    void AnimateOpen() override;
    void AnimateClose() override;
    bool OnAndroidBackButton() override;
    void Close() override;

    virtual void SetEnvironment(MGui* mGui);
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
    void Animate(const std::string& name, float speed, std::function<void()> done);
    virtual void StopCurrentAnimationRoutine();

    bool _closing = false;
    bool _animationDisabled = false;
    int _sortingOrder = 0;
    bool firstEnable = true;
    platform::RoutineHandle currentAnimationRoutine;

private:
    platform::Ref<platform::Object> _mGui;
    platform::rx::CompositeDisposable _lifetimeDisposables;
    platform::rx::CompositeDisposable _buttonBindings;
};

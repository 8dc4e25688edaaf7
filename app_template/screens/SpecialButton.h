#pragma once
// SpecialButton: the button of the screens. A standard button whose press shrinks what it scales
// (ScaleTarget, its own rectangle by default) to the pressed scale over 0.05 s and whose release lets
// it overshoot and settle (min -> max -> normal, 0.05 s each), keeping AnimationPivot in place; with
// an optional long press (OnLongPress, scheduled by name after LongPressTimeout seconds of scaled time
// and cancelled by release or exit), lock owners (the component is enabled exactly while none is
// left), a before-click event, and on every click the sound ClickSound and the haptic preset
// VibroType through the managers of M. A click that follows a long press gives that feedback but
// raises neither BeforeClick nor the click. The absolute scales are taken once, at the first
// animated press, from the target's scale then; at graphics quality level 0 it never animates.
//
// Decision: the release animation plays only after a press animation ran (not whenever the button
// is interactable at the release), so a button pressed while it could not animate never scales to
// the scales it has not computed yet (zero).
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/core/Delegate.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"
#include "ui_kit/pool/IPoolable.h"

class SpecialButton : public platform::ui::Button, public IPoolable {
public:
    // Adds the owner (once) when locked, removes it when not.
    void Lock(bool locked, platform::Object& owner);
    bool IsLocked() const { return !_locks.empty(); }
    void AddBeforeClickListener(const platform::Delegate<void()>& action) { BeforeClick.Add(action); }
    void RemoveBeforeClickListener(const platform::Delegate<void()>& action) { BeforeClick.Remove(action); }

    // Scheduled by name after LongPressTimeout: sets `held` and raises onLongPress.
    void OnLongPress();
    // Stops the running scale animation and starts a new one from `from` to `to` over `time` seconds.
    void StartScaleAnimation(platform::Vector3 from, platform::Vector3 to, float time, std::function<void()> onFinish);
    void StopScaleAnimation();
    // While a press animation is in progress: back to the normal scale at the pivot-corrected place.
    void ResetPressed();
    // The anchored position that keeps AnimationPivot in place when the scale goes from current to next.
    platform::Vector2 GetCorrectPositionByScale(platform::Vector3 current, platform::Vector3 next) const;
    bool PointerPressed() const { return _pointerPressed; }

    void OnSpawn() override {}
    void OnUnspawn() override {}

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerClick(platform::ui::PointerEventData& e) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Editor-set.
    bool LockOnBatch = true;
    bool HandlesLongPress = false;
    float LongPressTimeout = 1;
    std::string ClickSound = "UIButtonClick";
    std::string VibroType = "UIButtonClick";
    platform::Ref<platform::ui::RectTransform> ScaleTarget;
    platform::ui::UiEvent<> onLongPress;
    bool EnableAnimation = true;
    platform::Vector2 AnimationPivot{0.5f, 0.5f};
    platform::Vector3 _settingMinAnimationScale{0.95f, 0.95f, 0.95f};
    platform::Vector3 _settingNormalAnimationScale{1, 1, 1};
    platform::Vector3 _settingMaxAnimationScale{1.05f, 1.05f, 1.05f};

    platform::Event<void()> BeforeClick;
    // The long press has fired during the current press.
    bool held = false;

    platform::Vector3 MinAnimationScale() const { return _minAnimationScale; }
    platform::Vector3 NormalAnimationScale() const { return _normalAnimationScale; }
    platform::Vector3 MaxAnimationScale() const { return _maxAnimationScale; }

private:
    platform::Routine ScaleAnimation(platform::Vector3 from, platform::Vector3 to, float time,
                                     std::function<void()> onFinish);
    void PlayFeedback() const;

    std::vector<platform::Ref<platform::Object>> _locks;
    platform::Vector3 _minAnimationScale;
    platform::Vector3 _normalAnimationScale;
    platform::Vector3 _maxAnimationScale;
    bool _pointerPressed = false;
    platform::RoutineHandle _scaleAnimation;
};

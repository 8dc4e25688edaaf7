/*
 * Adds press animation, long press, locking and feedback to the standard button. Pointer events
 * drive it: down schedules the long press and shrinks the target, up cancels the schedule and
 * chains two more animations, and click consults held to tell a click from a finished long press.
 * One routine at a time scales the target, its handle kept in _scaleAnimation. _pointerPressed
 * stays true from an animated press until the release animation has settled, which lets OnDisable
 * restore the scale midway.
 */
#include "app_template/screens/SpecialButton.h"

#include <algorithm>

#include "app_template/app_core/M.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "platform/calls/Invoke.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"

using namespace platform;

namespace {

constexpr float kPressTime = 0.05f;
constexpr const char* kLongPressMethod = "OnLongPress";

Vector3 Scaled(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

void SpecialButton::OnCreate() {
    Button::OnCreate();
    if (!ScaleTarget) ScaleTarget = ui::RectTransform::Of(*sceneObject());
}

void SpecialButton::OnStart() {
    Button::OnStart();
    if (QualitySettings::GetQualityLevel() == 0) EnableAnimation = false;
}

void SpecialButton::OnDisable() {
    Button::OnDisable();
    ResetPressed();
}

void SpecialButton::OnDestroy() {
    Button::OnDestroy();
    BeforeClick.Clear();
}

// Locks are counted by owner, not by call. With A and B locking, the button stays disabled when A
// unlocks and is enabled when B does; locking twice as A needs one unlock. Every call sets the
// enabled state from the list, even if the list did not change.
void SpecialButton::Lock(bool locked, Object& owner) {
    auto found = std::find(_locks.begin(), _locks.end(), Ref<Object>(&owner));
    if (locked && found == _locks.end()) _locks.emplace_back(&owner);
    if (!locked && found != _locks.end()) _locks.erase(found);
    SetEnabled(_locks.empty());
}

void SpecialButton::OnLongPress() {
    held = true;
    onLongPress.Invoke();
}

void SpecialButton::OnPointerDown(ui::PointerEventData& e) {
    if (HandlesLongPress) {
        // Cleared at the new press, or a click after an earlier long press would still be
        // swallowed.
        held = false;
        Invoke(*this, kLongPressMethod, LongPressTimeout);
    }
    Button::OnPointerDown(e);
    if (!EnableAnimation || !IsInteractable() || !ScaleTarget) return;
    _pointerPressed = true;
    // A near-zero normal scale means the scales are not computed yet. A target at 2 with the
    // default settings gives normal 2, min 1.9 and max 2.1. Taking them once matters, since a
    // later press may find the target in mid-animation.
    if (_normalAnimationScale.sqrMagnitude() < 9.9999994e-11f) {
        _normalAnimationScale = Scaled(ScaleTarget->transform().localScale(), _settingNormalAnimationScale);
        _minAnimationScale = Scaled(_settingMinAnimationScale, _normalAnimationScale);
        _maxAnimationScale = Scaled(_settingMaxAnimationScale, _normalAnimationScale);
    }
    StartScaleAnimation(_normalAnimationScale, _minAnimationScale, kPressTime, {});
}

void SpecialButton::OnPointerUp(ui::PointerEventData& e) {
    if (HandlesLongPress) CancelInvoke(*this, kLongPressMethod);
    Button::OnPointerUp(e);
    if (!EnableAnimation || !_pointerPressed || !ScaleTarget) return;
    StartScaleAnimation(_minAnimationScale, _maxAnimationScale, kPressTime, [this] {
        StartScaleAnimation(_maxAnimationScale, _normalAnimationScale, kPressTime, [this] { _pointerPressed = false; });
    });
}

void SpecialButton::OnPointerExit(ui::PointerEventData& e) {
    if (HandlesLongPress) CancelInvoke(*this, kLongPressMethod);
    Button::OnPointerExit(e);
}

void SpecialButton::OnPointerClick(ui::PointerEventData& e) {
    if (!HandlesLongPress || !held) {
        BeforeClick.Invoke();
        Button::OnPointerClick(e);
    }
    PlayFeedback();
}

void SpecialButton::PlayFeedback() const {
    if (M::Sound) M::Sound->PlaySound(ClickSound);
    if (M::Vibrations) M::Vibrations->PlayVibration(VibroType);
}

void SpecialButton::StartScaleAnimation(Vector3 from, Vector3 to, float time, std::function<void()> onFinish) {
    StopScaleAnimation();
    // On an inactive button the old animation is stopped but no new one starts, and onFinish is
    // not called.
    if (!isActiveAndEnabled()) return;
    _scaleAnimation = StartRoutine(*this, ScaleAnimation(from, to, time, std::move(onFinish)));
}

void SpecialButton::StopScaleAnimation() {
    if (_scaleAnimation) StopRoutine(*this, _scaleAnimation);
    _scaleAnimation = {};
}

Routine SpecialButton::ScaleAnimation(Vector3 from, Vector3 to, float time, std::function<void()> onFinish) {
    Transform& target = ScaleTarget->transform();
    const Vector3 current = target.localScale();
    // Both end positions are worked out from the scale and place at the start, before the loop
    // changes either; computing them per frame would add up the shifts.
    const Vector2 positionFrom = GetCorrectPositionByScale(current, from);
    const Vector2 positionTo = GetCorrectPositionByScale(current, to);
    const bool movePosition = (positionTo - positionFrom).sqrMagnitude() >= 0.001f;
    float elapsed = 0;
    float progress = 0;
    for (;;) {
        if (progress > 1) {
            // Cleared before the callback, which may start the next animation and store its handle
            // here; clearing afterwards would lose that handle.
            _scaleAnimation = {};
            if (onFinish) onFinish();
            co_return;
        }
        // With time 0.05 and frames of 0.02 s the progress runs 0, 0.4, 0.8, 1.2; the last is
        // clamped to 1, so the target lands exactly on `to`, and the following frame finishes. A
        // time of 0 or less gives 2 and jumps straight to `to`.
        progress = time > 0 ? elapsed / time : 2.0f;
        const float t = std::clamp(progress, 0.0f, 1.0f);
        target.SetLocalScale(from + (to - from) * t);
        if (movePosition) ScaleTarget->SetAnchoredPosition(positionFrom + (positionTo - positionFrom) * t);
        elapsed += Time::deltaTime();
        co_yield nullptr;
    }
}

// For a width of 200, a pivot x of 0 and AnimationPivot.x 0.5, going from scale 1 to 0.95 moves x
// by 0.05 * 200 * 0.5 = 5, which holds the centre still. Equal pivots give no shift.
Vector2 SpecialButton::GetCorrectPositionByScale(Vector3 current, Vector3 next) const {
    if (!ScaleTarget) return Vector2::zero();
    const Vector2 p = ScaleTarget->anchoredPosition();
    const Vector2 s = ScaleTarget->sizeDelta();
    const Vector2 q = ScaleTarget->pivot();
    return {p.x + (current.x - next.x) * s.x * (AnimationPivot.x - q.x),
            p.y + (current.y - next.y) * s.y * (AnimationPivot.y - q.y)};
}

void SpecialButton::ResetPressed() {
    if (!_pointerPressed || !ScaleTarget) return;
    Transform& target = ScaleTarget->transform();
    // The position comes before the scale, because the correction needs the scale the target still
    // has.
    ScaleTarget->SetAnchoredPosition(GetCorrectPositionByScale(target.localScale(), _normalAnimationScale));
    target.SetLocalScale(_normalAnimationScale);
}

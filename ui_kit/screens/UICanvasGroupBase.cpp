/*
 * Drives the alpha of one group, either at once through SetVisible or over several frames through
 * a routine. CrossFadeAlpha checks its input, stops what is running and hands a clamped target to
 * CrossFadeAlphaRoutine. The only fade progress is the group's own alpha, so a new fade goes on
 * from wherever the last one stopped, and Visible and InTransition read that same value. The group
 * is looked up again for every use, so losing it in mid-fade is noticed at the next step.
 */
#include "ui_kit/screens/UICanvasGroupBase.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

ui::RectTransform* UICanvasGroupBase::ThisUiRect() {
    // A lookup that finds nothing is not remembered: while _uiRect is null, each call asks the
    // base again.
    if (!_uiRect) _uiRect = BaseSceneObject::ThisUiRect();
    return _uiRect ? static_cast<ui::RectTransform*>(_uiRect.get()) : nullptr;
}

ui::CanvasGroup* UICanvasGroupBase::CanvasGroup() const {
    // The cast turns an object of the wrong type into null, so callers need one check for both
    // unset and mistyped references.
    return m_CanvasGroup ? dynamic_cast<ui::CanvasGroup*>(m_CanvasGroup.get()) : nullptr;
}

bool UICanvasGroupBase::Visible() const {
    const SceneObject* owner = ownerOrNull();
    const ui::CanvasGroup* group = CanvasGroup();
    // The comparison is strict, so a group resting exactly at m_HideAlpha, where SetVisible(false)
    // may leave it, counts as hidden.
    return owner && owner->IsAlive() && owner->activeSelf() && group && group->alpha() > m_HideAlpha;
}

bool UICanvasGroupBase::InTransition() const {
    const SceneObject* owner = ownerOrNull();
    const ui::CanvasGroup* group = CanvasGroup();
    return owner && owner->IsAlive() && owner->activeSelf() && group && group->alpha() > m_HideAlpha &&
           group->alpha() < 1;
}

void UICanvasGroupBase::SetVisible(bool value, bool affectRaycasts, bool hideCompletely) {
    ui::CanvasGroup* group = CanvasGroup();
    if (!group) {
        ReportMissingCanvasGroup("change its visibility");
        return;
    }
    // A running fade is not stopped here; its next step continues from the alpha written now.
    group->SetAlpha(value ? 1.0f : (hideCompletely ? 0.0f : m_HideAlpha));
    if (affectRaycasts) group->SetBlocksRaycasts(value);
}

void UICanvasGroupBase::ReportMissingCanvasGroup(const char* operation) const {
    VxLog::LogErrorFormat("{0} has no canvas group set, so it cannot {1}", objectName(), operation);
}

RoutineHandle UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay, std::function<void()> finished) {
    return CrossFadeAlpha(to, speed, delay, TransitionType::MoveTowards, std::move(finished));
}

RoutineHandle UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                                std::function<void()> finished) {
    if (transitionType != TransitionType::MoveTowards && transitionType != TransitionType::Lerp) {
        VxLog::LogErrorFormat("Invalid transition type {0}", static_cast<int>(transitionType));
        return {};
    }
    // Clamping cannot be relied on to cure NaN, and the routine's distance test is false for NaN
    // on every frame, so such a fade would never end.
    if (std::isnan(to)) {
        VxLog::LogErrorFormat("{0}: the alpha to fade to is not a number", objectName());
        return {};
    }
    // Two fades must not write the same alpha in turn. A fade stopped here does not get to call
    // its own `finished`.
    StopAllRoutines(*this);
    return StartRoutine(*this,
                        CrossFadeAlphaRoutine(Mathf::Clamp01(to), speed, delay, transitionType, std::move(finished)));
}

Routine UICanvasGroupBase::CrossFadeAlphaRoutine(float to, float speed, float delay, TransitionType transitionType,
                                                 std::function<void()> finished) {
    co_yield platform::WaitForSeconds(delay);
    // Written as a negation so that a NaN speed also takes this branch; `speed <= 0` would let it
    // through.
    if (!(speed > 0)) {
        VxLog::LogErrorFormat("{0}: a fade speed of {1} never reaches the target; the alpha is set at once",
                              objectName(), speed);
        if (ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(to);
        if (finished) finished();
        co_return;
    }
    while (true) {
        ui::CanvasGroup* group = CanvasGroup();
        if (!group) {
            ReportMissingCanvasGroup("fade");
            if (finished) finished();
            co_return;
        }
        const float alpha = group->alpha();
        // Lerp covers only a fraction of the remaining distance per frame, so it needs this
        // tolerance to end: with a target of 1, an alpha of 0.992 is set to 1.
        if (std::fabs(alpha - to) <= 0.01f) {
            group->SetAlpha(to);
            if (finished) finished();
            co_return;
        }
        const float dt = Time::deltaTime();
        if (transitionType == TransitionType::MoveTowards) {
            const float step = dt * speed;
            // Lands on the target when the rest is no longer than the step, which prevents
            // swinging around it. With speed 4 and a frame of 0.05 s the step is 0.2: 0.2 becomes
            // 0.4, while 0.9 goes straight to 1.
            group->SetAlpha(std::fabs(to - alpha) <= step ? to : alpha + step * (to - alpha >= 0 ? 1.0f : -1.0f));
        } else {
            // The clamp keeps a long frame from overshooting: at speed 4, 0.05 s covers 0.2 of the
            // remaining distance, but 0.5 s gives 2, cut to 1, which is the target itself.
            group->SetAlpha(alpha + (to - alpha) * Mathf::Clamp01(dt * speed));
        }
        co_yield nullptr;
    }
}

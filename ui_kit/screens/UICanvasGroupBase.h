#pragma once
// UICanvasGroupBase: an alpha group on a GUI's object with visibility and a per-frame alpha
// cross-fade. CrossFadeAlpha first stops every routine running on this component (an earlier fade,
// an animation wait, a delayed action, a subclass's routines), waits `delay` seconds of scaled time
// (also for 0, so the fade starts on a later frame), then steps the alpha once a frame until it is
// within 0.01 of the target, sets it exactly and runs `finished`.
//
// Decisions on bad input (each writes a VxLog error):
// - An unknown transition type refuses the fade: nothing is stopped or started, `finished` never
//   runs, and the handle is empty.
// - The target is clamped to 0..1 (the group's own range), so every fade can reach it; a target that
//   is not a number refuses the fade like an unknown type.
// - A speed that is not positive could never reach the target: after the delay the alpha is set to the
//   target at once and `finished` runs.
// - Without an alpha group (m_CanvasGroup unset, destroyed or not a group) there is nothing to fade:
//   after the delay `finished` runs, so a GUI still opens and closes. SetVisible does nothing then.
#include <functional>

#include "ui_kit/base/BaseSceneObject.h"

namespace platform::ui {
class CanvasGroup;
}

class UICanvasGroupBase : public BaseSceneObject {
public:
    enum class TransitionType : int32_t { MoveTowards = 0, Lerp = 1 };

    // The own UI rectangle, looked up on first use and kept.
    platform::ui::RectTransform* ThisUiRect();
    // The editor-set alpha group this class drives, or null.
    platform::ui::CanvasGroup* CanvasGroup() const;

    // The object is active itself and the alpha is above m_HideAlpha.
    bool Visible() const;
    // The object is active itself and the alpha is above m_HideAlpha and below 1.
    bool InTransition() const;
    // Alpha 1 when value, otherwise 0 (hideCompletely) or m_HideAlpha; with affectRaycasts the group
    // blocks input exactly when value.
    virtual void SetVisible(bool value, bool affectRaycasts, bool hideCompletely);

    platform::RoutineHandle CrossFadeAlpha(float to, float speed, float delay, std::function<void()> finished);
    platform::RoutineHandle CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                           std::function<void()> finished);

    float m_HideAlpha = 0;
    platform::Ref<platform::Object> m_CanvasGroup;  // a platform::ui::CanvasGroup

protected:
    // The fade that CrossFadeAlpha starts; made suspended.
    platform::Routine CrossFadeAlphaRoutine(float to, float speed, float delay, TransitionType transitionType,
                                            std::function<void()> finished);
    // Logs that the GUI has no alpha group, naming what could not be done.
    void ReportMissingCanvasGroup(const char* operation) const;

private:
    platform::Ref<platform::Object> _uiRect;
};

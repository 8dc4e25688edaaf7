#pragma once
// UICanvasGroupBase: an alpha group on a GUI's object with visibility and a per-frame alpha
// cross-fade. CrossFadeAlpha first stops every routine running on this component (an earlier fade,
// an animation wait, a delayed action, a subclass's routines), waits `delay` seconds of scaled time
// (also for 0, so the fade starts on a later frame), then steps the alpha once a frame until it is
// within 0.01 of the target, sets it exactly and runs `finished`.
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

    bool Visible() const;
    bool InTransition() const;
    virtual void SetVisible(bool value, bool affectRaycasts, bool hideCompletely);

    platform::RoutineHandle CrossFadeAlpha(float to, float speed, float delay, std::function<void()> finished);
    platform::RoutineHandle CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                           std::function<void()> finished);

    float m_HideAlpha = 0;
    platform::Ref<platform::Object> m_CanvasGroup;  // a platform::ui::CanvasGroup

private:
    platform::Ref<platform::Object> _uiRect;
};

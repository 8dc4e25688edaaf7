/*
 * Fades the tutorial's alpha group, using the group itself as the tween target so that a new fade
 * or an enabling can cancel the one before.
 */
#include "app_template/screens/Tutorial.h"

#include "platform/tween/Tweens.h"

using namespace platform;

void Tutorial::Show() {
    SetAlpha(1);
    onShowTutorial.Execute();
}

void Tutorial::Hide() {
    SetAlpha(0);
    updateTutor.Clear();
}

void Tutorial::SetAlpha(float value) {
    if (!_canvasGroup) return;
    Ref<ui::CanvasGroup> group = _canvasGroup;
    // Without this, a Hide soon after a Show would leave two tweens writing the same alpha.
    Tweens::Kill(group);
    Tweens::To([group] { return group->alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, value, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(group);
}

void Tutorial::OnEnable() {
    if (!_canvasGroup) return;
    // A fade still running would overwrite the zero set next.
    Tweens::Kill(_canvasGroup);
    _canvasGroup->SetAlpha(0);
}

void Tutorial::OnDisable() {
    updateTutor.Clear();
}

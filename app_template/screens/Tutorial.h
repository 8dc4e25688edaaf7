#pragma once
// Tutorial: the base of the tutorial hands, a component on a UI object with an alpha group. Show fades
// the hand in and Hide fades it out (0.5 s, linear, on unscaled time, so a paused game still shows it);
// enabling makes it invisible at once, until Show. The motion of a hand runs while its component is
// enabled, visible or not.
#include "platform/core/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/ui/Canvas.h"

class Tutorial : public platform::Behaviour {
public:
    // Fades to visible, then raises onShowTutorial.
    void Show();
    // Fades out, then clears updateTutor.
    void Hide();
    // Tweens the alpha to `value` over 0.5 s, linear, unscaled.
    void SetAlpha(float value);

    // Editor-set.
    platform::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::rx::ReactiveCommand<> onShowTutorial;
    // Cleared on hide and when disabled.
    platform::rx::CompositeDisposable updateTutor;

    void OnEnable() override;
    void OnDisable() override;
};

#pragma once
// GuiPopupTweener: pops a list of elements in one after another. StartOpenTween completes any running
// pop first, shrinks every active element to 0, then for each active element in list order sets its
// scale to startScale, tweens it to 1 over animationTime with animationCurve as the ease (exactly 1 at
// the end) and waits delayBetweenElements seconds of scaled time before the next (also after the
// last). Missing and inactive elements are skipped. The default curve is linear; a curve without keys
// logs an error and the tweens' default ease is used.
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/tween/AnimationCurve.h"

class GuiPopupTweener : public platform::Behaviour {
public:
    // Asynchronous; started and not awaited.
    platform::Task<> StartOpenTween();
    // Completes the tweens of every element's transform.
    void CancelTween();

    float animationTime = 0.6f;
    float delayBetweenElements = 0.3f;
    float startScale = 0.3f;
    std::vector<platform::Ref<platform::Transform>> elements;
    platform::AnimationCurve animationCurve{platform::Keyframe(0, 0, 1, 1), platform::Keyframe(1, 1, 1, 1)};
};

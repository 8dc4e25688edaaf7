/*
 * Animates a list of transforms from a reduced scale back to their own, each tween longer than the
 * one before, so they start together and finish in turn. StartFx validates the durations,
 * completes whatever is still running and only then reads the scales to return to. CancelFx uses
 * the same completion step alone. The tweens carry their final scale with them, so no per-element
 * state is kept in the component.
 */
#include "ui_kit/effects/UIWindowPopupFx.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

// Ends the tweens of each listed transform by completing them rather than just stopping them, so
// elements land on their final scale and their completion callbacks run.
void UIWindowPopupFx::CompleteRunning() {
    // A copy: a completion may change the list.
    std::vector<Ref<Transform>> list = elements;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            VxLog::LogError("UIWindowPopupFx on '" + objectName() + "': element " + std::to_string(i) + " is missing");
            continue;
        }
        Tweens::Kill(*list[i], true);
    }
}

// Walks the elements as StartFx does without touching them. With animationTime 0.5 and
// delayBetweenElements -0.2, active elements would get 0.5, 0.3, 0.1 and -0.1 s, so a fourth one
// makes the check fail.
bool UIWindowPopupFx::CheckTimes() const {
    // The same sum as StartFx makes, so that exactly the times it would use are checked.
    float time = animationTime;
    // Counts every slot, including empty and inactive ones, so the logged number matches the
    // position in the list; the time grows only for active elements.
    int index = 0;
    for (const Ref<Transform>& element : elements) {
        if (element && element->sceneObject()->activeInHierarchy()) {
            // Written as a negated comparison so that NaN is caught too.
            if (!(time >= 0) || !std::isfinite(time)) {
                VxLog::LogError("UIWindowPopupFx on '" + objectName() + "': element " + std::to_string(index) +
                                " would take " + text::Format("{0}", time) + " s (animationTime " +
                                text::Format("{0}", animationTime) + ", delayBetweenElements " +
                                text::Format("{0}", delayBetweenElements) +
                                "); a time must be 0 or more, the pop-in is not started");
                return false;
            }
            time += delayBetweenElements;
        }
        ++index;
    }
    return true;
}

void UIWindowPopupFx::StartFx() {
    // Checked before anything is completed, so a refused start leaves a running pop-in
    // undisturbed.
    if (!CheckTimes()) return;
    // Must come before the scales are read: an element caught halfway through a tween would
    // otherwise have its reduced scale taken as the final one and end up smaller with each
    // restart.
    CompleteRunning();
    _time = animationTime;
    std::vector<Ref<Transform>> list = elements;
    for (const Ref<Transform>& element : list) {
        if (!element || !element->sceneObject()->activeInHierarchy()) continue;
        // The current scale is the goal, not 1: an element at scale 2 with startScale 0.3 drops to
        // 0.6 and grows back to 2.
        Vector3 finalScale = element->localScale();
        element->SetLocalScale(finalScale * startScale);
        Tweens::Scale(*element, finalScale, _time)
            .SetEase(Ease::OutBack)
            .OnComplete([self = Ref<UIWindowPopupFx>(this), element, finalScale] {
                // Sets the exact scale before listeners hear of the end; an element destroyed
                // meanwhile is skipped, but EffectEnded is still raised for it.
                if (element) element->SetLocalScale(finalScale);
                self->EffectEnded.Invoke();
            });
        // With the defaults, three active elements get 0.5, 0.7 and 0.9 s.
        _time += delayBetweenElements;
    }
}

void UIWindowPopupFx::CancelFx() {
    CompleteRunning();
}

void UIWindowPopupFx::VisitFields(UIWindowPopupFx& fx, FieldVisitor& v) {
    v("animationTime", fx.animationTime);
    v("delayBetweenElements", fx.delayBetweenElements);
    v("startScale", fx.startScale);
    v("elements", fx.elements);
    v("EffectEnded", fx.EffectEnded);
}

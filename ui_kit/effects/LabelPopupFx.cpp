/*
 * Plays a label's pop-in, hold and pop-out as one tween sequence on its transform. Enabling the
 * component starts it, and the end of the sequence deactivates the object, so the next activation
 * comes back through OnEnable and plays it again.
 */
#include "ui_kit/effects/LabelPopupFx.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

void LabelPopupFx::OnEnable() {
    ShowAndAutomaticallyHideFx();
}

void LabelPopupFx::ShowAndAutomaticallyHideFx() {
    for (auto [name, seconds] : {std::pair{"animationTime", animationTime}, std::pair{"showDuration", showDuration}}) {
        // NaN fails the comparison and infinity fails isfinite, so both are refused along with
        // negative times. Only the first bad time is logged, because the method returns there.
        if (seconds >= 0 && std::isfinite(seconds)) continue;
        VxLog::LogError("LabelPopupFx on '" + objectName() + "': " + name + " is " + text::Format("{0}", seconds) +
                        ", a time must be 0 or more; the pop-in is not started");
        return;
    }
    Transform& t = transform();
    t.SetLocalScale(Vector3::one() * startScale);
    // The steps run one after another: with the defaults 0.5 s in, 1 s at full size and 0.5 s out,
    // so the object is deactivated after 2 s.
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(t, 1.0f, animationTime).SetEase(Ease::OutBack));
    sequence.AppendInterval(showDuration);
    sequence.Append(Tweens::Scale(t, 0.0f, animationTime).SetEase(Ease::InBack));
    // The Ref is tested when the sequence ends, since the component may have been destroyed by
    // then.
    sequence.OnComplete([self = Ref<LabelPopupFx>(this)] {
        if (self) self->sceneObject()->SetActive(false);
    });
}

void LabelPopupFx::VisitFields(LabelPopupFx& fx, FieldVisitor& v) {
    v("animationTime", fx.animationTime);
    v("showDuration", fx.showDuration);
    v("startScale", fx.startScale);
}

#include "ui_kit/effects/LabelPopupFx.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void LabelPopupFx::OnEnable() {
    ShowAndAutomaticallyHideFx();
}

void LabelPopupFx::ShowAndAutomaticallyHideFx() {
    Transform& t = transform();
    t.SetLocalScale(Vector3::one() * startScale);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(t, 1.0f, animationTime).SetEase(Ease::OutBack));
    sequence.AppendInterval(showDuration);
    sequence.Append(Tweens::Scale(t, 0.0f, animationTime).SetEase(Ease::InBack));
    sequence.OnComplete([self = Ref<LabelPopupFx>(this)] {
        if (self) self->sceneObject()->SetActive(false);
    });
}

void LabelPopupFx::VisitFields(LabelPopupFx& fx, FieldVisitor& v) {
    v("animationTime", fx.animationTime);
    v("showDuration", fx.showDuration);
    v("startScale", fx.startScale);
}

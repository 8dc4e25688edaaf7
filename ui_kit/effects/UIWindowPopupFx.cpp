#include "ui_kit/effects/UIWindowPopupFx.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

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

void UIWindowPopupFx::StartFx() {
    CompleteRunning();
    _time = animationTime;
    std::vector<Ref<Transform>> list = elements;
    for (const Ref<Transform>& element : list) {
        if (!element || !element->sceneObject()->activeInHierarchy()) continue;
        Vector3 finalScale = element->localScale();
        element->SetLocalScale(finalScale * startScale);
        Tweens::Scale(*element, finalScale, _time)
            .SetEase(Ease::OutBack)
            .OnComplete([self = Ref<UIWindowPopupFx>(this), element, finalScale] {
                if (element) element->SetLocalScale(finalScale);
                self->EffectEnded.Invoke();
            });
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

#pragma once
// UIWindowPopupFx: window elements that pop in together and settle one after another. StartFx
// first completes any running pop-in (each jumps to its final scale and raises EffectEnded), then
// shrinks every element that is active in the hierarchy to startScale times its scale and tweens
// it back over animationTime, plus delayBetweenElements for each active element before it (ease
// out-back, scaled time). EffectEnded is raised once per element that completes; inactive
// elements take no part and do not lengthen the next one. StartFx and CancelFx are meant to be
// bound to other objects' events in templates (named methods); EffectEnded is a UI event, so
// templates can bind calls to it as well.
//
// A missing element (an empty slot of the list) is passed over with an error line naming its index.
// Times that would give an element a duration below 0 (or not a number) make StartFx log an error
// and change nothing, rather than leave elements shrunk with no tween to bring them back.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiEvent.h"

class UIWindowPopupFx : public platform::Behaviour {
public:
    float animationTime = 0.5f;
    float delayBetweenElements = 0.2f;
    float startScale = 0.3f;
    std::vector<platform::Ref<platform::Transform>> elements;
    platform::ui::UiEvent<> EffectEnded;

    void StartFx();
    // Completes every running pop-in.
    void CancelFx();

    static void VisitFields(UIWindowPopupFx& fx, platform::FieldVisitor& v);

private:
    void CompleteRunning();
    bool CheckTimes() const;

    float _time = 0;
};

#pragma once
// RewardFX: the state of one reward icon of a RewardAnimator: whether it is in flight, the alpha
// group that fades it and the UI rectangle that places it. The animator adds it to every icon it
// makes and calls Init once.
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class FieldVisitor;
}

class RewardFX : public platform::Component {
public:
    bool isActive = false;
    platform::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::Ref<platform::ui::RectTransform> uiRect;

    // Takes the icon's alpha group (adding one when there is none) and hides the icon from sight
    // and input; looks up its UI rectangle, writing an error to the engine log when it has none.
    void Init();

    static void VisitFields(RewardFX& fx, platform::FieldVisitor& v);
};

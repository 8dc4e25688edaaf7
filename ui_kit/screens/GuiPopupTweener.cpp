/*
 * Runs the popup's opening as a coroutine that starts one scale tween per active element and
 * pauses between starts, without waiting for a tween to end.
 */
#include "ui_kit/screens/GuiPopupTweener.h"

#include "architecture/TimeSpanExtension.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

bool ActiveElement(const Ref<Transform>& element) {
    const SceneObject* owner = element ? element->ownerOrNull() : nullptr;
    return owner && owner->activeInHierarchy();
}

}  // namespace

Task<> GuiPopupTweener::StartOpenTween() {
    // Must precede the shrinking: completing an old tween puts its element at scale 1, which would
    // undo the 0 set below.
    CancelTween();
    for (const Ref<Transform>& element : elements)
        if (ActiveElement(element)) element->SetLocalScale(Vector3(0, 0, 0));
    const bool curveUsable = animationCurve.length() > 0;
    if (!curveUsable) VxLog::LogErrorFormat("{0}: the popup's animation curve has no keys", objectName());
    for (size_t i = 0; i < elements.size(); ++i) {
        // The copied reference stays valid for the completion handler even if the list changes
        // during a pause.
        Ref<Transform> element = elements[i];
        if (!ActiveElement(element)) continue;
        element->SetLocalScale(Vector3(startScale, startScale, startScale));
        Tween pop = Tweens::Scale(*element, 1.0f, animationTime);
        if (curveUsable) pop.SetEase(animationCurve);
        pop.OnComplete([element] {
            if (element) element->SetLocalScale(Vector3(1, 1, 1));
        });
        // With the defaults, three elements start at 0, 0.3 and 0.6 s, each halfway through the
        // pop before it, and the last ends at about 1.2 s.
        co_await TimeSpanExtension::GetAwaiter(TimeSpan::FromSeconds(delayBetweenElements));
    }
}

void GuiPopupTweener::CancelTween() {
    for (const Ref<Transform>& element : elements)
        if (element) Tweens::Kill(*element, true);
}

/*
 * Runs an endless scale pulse as a routine that OnStart launches only when an object is set, and
 * that ends once the object is gone.
 */
#include "app_template/level/BounceTest.h"

#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace Vornek::Corvale {

void BounceTest::OnStart() {
    if (!objectForBounce) {
        Log::Error("[BounceTest] objectForBounce is not stated");
        return;
    }
    StartRoutine(*this, Bounce());
}

Routine BounceTest::Bounce() {
    while (objectForBounce) {
        // The callback holds its own reference to the object and tests it again, as the object may
        // be gone when the tween ends.
        Tweens::Scale(objectForBounce->transform(), Val, 0.25f).OnComplete([object = objectForBounce] {
            if (object) Tweens::Scale(object->transform(), Vector3::one(), 0.25f);
        });
        co_yield WaitForSecondsRealtime(1.0);
    }
}

}  // namespace Vornek::Corvale

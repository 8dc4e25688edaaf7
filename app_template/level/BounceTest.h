#pragma once
// BounceTest: from its first frame on, forever, every second of real time: a 0.25 s scale tween of
// objectForBounce to Val and, when it completes, a 0.25 s tween back to (1, 1, 1). The tweens die with
// the object. Without an object it logs one error and bounces nothing.
#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace Vornek::Corvale {

class BounceTest : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> objectForBounce;
    platform::Vector3 Val{1.4f, 1.0f, 1.3f};

protected:
    void OnStart() override;

private:
    platform::Routine Bounce();
};

}  // namespace Vornek::Corvale

#pragma once
// RotateArrowPivot: each frame turns its transform to look at the target, while one is set (a
// destroyed target counts as none); without a target the rotation is left as it is.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Vornek::Corvale {

class RotateArrowPivot : public platform::Behaviour {
public:
    void SetTargetForRotate(platform::Transform* target) {
        _targetForRotate = platform::Ref<platform::Transform>(target);
    }

protected:
    void OnUpdate() override;

private:
    platform::Ref<platform::Transform> _targetForRotate;
};

}  // namespace Vornek::Corvale

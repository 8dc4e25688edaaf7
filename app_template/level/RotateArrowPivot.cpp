/*
 * Re-aims the pivot every frame, so a moving target stays tracked.
 */
#include "app_template/level/RotateArrowPivot.h"

namespace Vornek::Corvale {

void RotateArrowPivot::OnUpdate() {
    if (_targetForRotate) transform().LookAt(*_targetForRotate);
}

}  // namespace Vornek::Corvale

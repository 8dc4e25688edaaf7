#pragma once
// CArrowPoints: the danger arrows around the player: the pivots (a hidden pivot is free), the arrows,
// the look-at component of each pivot (same index), and by form the arrows' scale and their offset along
// the world z axis.
#include <vector>

#include "app_template/level/RotateArrowPivot.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/core/Transform.h"

namespace Vornek::Quillmore::Components {

class CArrowPoints : public Tessaly::Core::EntityComponent<CArrowPoints> {
public:
    const std::vector<platform::Ref<platform::Transform>>& ArrowPivots() const { return _arrowPivots; }
    const std::vector<platform::Ref<platform::Transform>>& Arrows() const { return _arrows; }
    const std::vector<platform::Ref<Vornek::Corvale::RotateArrowPivot>>& RotateArrowPivots() const {
        return _rotateArrowPivots;
    }
    const std::vector<float>& ArrowScales() const { return _arrowScales; }
    const std::vector<float>& ArrowOffset() const { return _arrowOffset; }

    std::vector<platform::Ref<platform::Transform>> _arrowPivots;
    std::vector<platform::Ref<platform::Transform>> _arrows;
    std::vector<platform::Ref<Vornek::Corvale::RotateArrowPivot>> _rotateArrowPivots;
    std::vector<float> _arrowScales;
    std::vector<float> _arrowOffset;
};

}  // namespace Vornek::Quillmore::Components

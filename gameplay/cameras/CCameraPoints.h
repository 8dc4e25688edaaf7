#pragma once
// CCameraPoints: the level's virtual camera points: element 0 run, 1 chase, 2 evolution and finish.
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/camera/CameraPoint.h"

namespace Vornek::Quillmore::Components {

class CCameraPoints : public Tessaly::Core::EntityComponent<CCameraPoints> {
public:
    static constexpr int kRun = 0;
    static constexpr int kChase = 1;
    static constexpr int kEvolution = 2;

    std::vector<platform::Ref<platform::CameraPoint>> cameraPoints;
};

}  // namespace Vornek::Quillmore::Components

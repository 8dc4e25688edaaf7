#pragma once
// ESCamerasForSuperLevel: frames a bigger creature from further away, an entity system over the
// entities with a CCameraPoints (created automatically). On MGame::ChangeCameraPointsSettings(form) the
// three camera points (run, chase, evolution) tween over 1 s to the follow and tracked-object offsets
// of that form in CameraSettingsConfig (camerasPoint1_, camerasPoint2_, camerasPoint3_).
//
// Decision: a form outside the offset tables, or a missing point, leaves that point as it is and logs
// "[ESCamerasForSuperLevel] ..." naming the table (error).
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/Object.h"

class MConfig;

namespace Vornek::Quillmore::Components {
class CCameraPoints;
}

namespace Vornek::Quillmore::Systems {

class ESCamerasForSuperLevel : public Tessaly::Core::OnEntitySystem {
public:
    ESCamerasForSuperLevel();
    ~ESCamerasForSuperLevel() override;

    void ChangeSettings(Vornek::Quillmore::Components::CCameraPoints& points, int form);

protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;

private:
    platform::Ref<MConfig> _config;
};

}  // namespace Vornek::Quillmore::Systems

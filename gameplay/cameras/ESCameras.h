#pragma once
// ESCameras: switches the level between the run and the chase view by the number of chasing enemies,
// an entity system over the entities with a CCameraPoints (created automatically). TryCameraUp counts
// up and, at a count of at most 1, gives the chase point (1) priority 100; TryCameraDown counts down
// and, when the count was exactly 1 and the player is not evolving (LevelData::PlayerInEvaluateProcess),
// gives the run point (0) priority 100; CameraDownForce gives the run point priority 100 unless the
// player is evolving. The count is reset to 0 when the camera points unregister.
//
// Decision: a camera point missing from the set is skipped (no priority changes).
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/Object.h"

class MCamera;

namespace Vornek::Quillmore::Components {
class CCameraPoints;
}

namespace Vornek::Quillmore::Systems {

class ESCameras : public Tessaly::Core::OnEntitySystem {
public:
    ESCameras();
    ~ESCameras() override;

    int EnemyCount() const { return enemyCount; }

protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    void SubscribeOnTryCameraUp(Vornek::Quillmore::Components::CCameraPoints& points);
    void SubscribeOnTryCameraDown(Vornek::Quillmore::Components::CCameraPoints& points);
    void SubscribeOnCameraDownForce(Vornek::Quillmore::Components::CCameraPoints& points);
    void Prioritise(Vornek::Quillmore::Components::CCameraPoints& points, int point);

    int enemyCount = 0;
    platform::Ref<MCamera> _mCamera;
};

}  // namespace Vornek::Quillmore::Systems

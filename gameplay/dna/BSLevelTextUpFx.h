#pragma once
// BSLevelTextUpFx: plays the camera's level-up text effect (MCamera::TextLevelUpFx) on every
// MGame::UpgradePlayerDinoLvlInGame (each evolution step). A plain system, created automatically.
#include "architecture/ecs/BaseSystem.h"

class MGame;
class MCamera;

namespace Vornek::Quillmore::Systems {

class BSLevelTextUpFx : public Tessaly::Core::BaseSystem {
public:
    BSLevelTextUpFx();
    ~BSLevelTextUpFx() override;

protected:
    platform::Task<> OnSystemEnable() override;

private:
    void PlayerDinoLevelInGameIncreased();

    platform::Ref<MGame> _game;
    platform::Ref<MCamera> _camera;
};

}  // namespace Vornek::Quillmore::Systems

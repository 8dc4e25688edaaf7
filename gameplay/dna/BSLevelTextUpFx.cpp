#include "gameplay/dna/BSLevelTextUpFx.h"

#include "app_template/managers/MCamera.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"

using namespace platform;

namespace Vornek::Quillmore::Systems {

BSLevelTextUpFx::BSLevelTextUpFx() = default;
BSLevelTextUpFx::~BSLevelTextUpFx() = default;

Task<> BSLevelTextUpFx::OnSystemEnable() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _camera = co_await Managers::ResolveAsync<MCamera>();
    if (_game)
        _game->UpgradePlayerDinoLvlInGame.Subscribe([this] { PlayerDinoLevelInGameIncreased(); })
            .AddTo(LifetimeDisposables);
}

void BSLevelTextUpFx::PlayerDinoLevelInGameIncreased() {
    if (_camera && _camera->TextLevelUpFx()) _camera->TextLevelUpFx()->Play();
}

}  // namespace Vornek::Quillmore::Systems

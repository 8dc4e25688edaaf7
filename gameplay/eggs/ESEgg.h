#pragma once
// ESEgg: the region egg, an entity system over the entities with a CEgg (created automatically; one
// egg at a time). At registration the egg takes the look and level marker of MData::PreviousEggIndex
// and wobbles (a scale shake of its model: 3 s, strength 0.1, 10 vibrations, randomness 90, fading,
// linear, without end). MTools::StartRoundAfterTapPlayButton breaks it: the breaking effect at the
// model (three times the egg scale of the region level), MTools::TheEggIsDestroy, and the egg object
// destroyed. MGame::TheBarWasUpgrade evolves it: the evolution effect, a shrink by 0.8 in 0.15 s, the
// look, marker and MData::PreviousEggIndex of MGame::PlayerDinoLvlInGame, a regrowth in 0.25 s
// (linear) and the wobble again.
//
// Decisions: an evolution always starts from the egg's rest scale (its model's scale at registration)
// and a new one replaces one still running, so the egg never drifts in size; the evolution is tied to
// the model and dies with it. An egg index or region level past the egg's tables keeps the look or
// scale it has, with the error "[ESEgg] ..." naming the table.
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

class MGame;

namespace Vornek::Quillmore::Components {
class CEgg;
}

namespace Vornek::Quillmore::Systems {

class ESEgg : public Tessaly::Core::OnEntitySystem {
public:
    ESEgg();
    ~ESEgg() override;

    platform::Tween ShakeObjectLoop();
    void SetEggMaterial(int index);
    void SetEggLevel(int eggLevelIndex);
    void ChangeEggForNewLevel();
    void ActionFadeEgg();

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    platform::Task<> Register(Tessaly::Core::Entity& entity);

    platform::Ref<Vornek::Quillmore::Components::CEgg> _egg;
    platform::Tween _shakeTweener;
    platform::Tween _evolution;
    platform::Ref<MGame> _mGame;
    platform::Vector3 _restScale = platform::Vector3::one();
};

}  // namespace Vornek::Quillmore::Systems

#pragma once
// CFXes: the player's effects: level-up, small evolution and damage (editor-set, particle effects
// inside the player's template) and the trail of the current form, which the level root sets when the
// player spawns and after every evolution.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/player/CTrail.h"
#include "platform/render/ParticleSystem.h"

namespace Vornek::Quillmore::Components {

class CFXes : public Tessaly::Core::EntityComponent<CFXes> {
public:
    const platform::Ref<platform::ParticleSystem>& FXUp() const { return _fxUp; }
    const platform::Ref<platform::ParticleSystem>& FxUp_SmallEvolution() const { return _fxUpSmallEvolution; }
    const platform::Ref<platform::ParticleSystem>& FxDinoDamage() const { return _fxDinoDamage; }

    platform::Ref<CTrail> FxTrail;

    platform::Ref<platform::ParticleSystem> _fxUp;
    platform::Ref<platform::ParticleSystem> _fxUpSmallEvolution;
    platform::Ref<platform::ParticleSystem> _fxDinoDamage;
};

}  // namespace Vornek::Quillmore::Components

#pragma once
// CDestructible: a breakable piece (a fence piece or an obstacle): its breaking effect, where the
// effect of a touched obstacle appears, the lowest form that breaks it by touch, and an optional ruin.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Transform.h"

namespace Vornek::Quillmore::Components {

class CDestructible : public Tessaly::Core::EntityComponent<CDestructible> {
public:
    // Spawned from the main pool.
    const platform::Ref<platform::Prefab>& DestFxTemplate() const { return _destFxTemplate; }
    const platform::Ref<platform::Transform>& PosForDestFx() const { return _posForDestFx; }
    // 0 to 8.
    int DinoLvlToDestroy() const { return _dinoLvlToDestroy; }
    bool HasRuinModel() const { return _hasRuinModel; }
    const platform::Ref<platform::Prefab>& RuinTemplate() const { return _ruinTemplate; }

    platform::Ref<platform::Prefab> _destFxTemplate;
    platform::Ref<platform::Transform> _posForDestFx;
    int _dinoLvlToDestroy = 0;
    bool _hasRuinModel = false;
    platform::Ref<platform::Prefab> _ruinTemplate;
};

}  // namespace Vornek::Quillmore::Components

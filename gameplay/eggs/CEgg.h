#pragma once
// CEgg: the region egg at the player's start point: its model (shaken and scaled), the breaking
// effect (a template spawned from the main pool), the evolution effect, its looks and level markers
// by egg index, and its scale by region level.
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Vornek::Quillmore::Components {

class CEgg : public Tessaly::Core::EntityComponent<CEgg> {
public:
    const platform::Ref<platform::MeshRenderer>& EggMeshRenderer() const { return _eggMeshRenderer; }
    const platform::Ref<platform::Prefab>& FX() const { return _fx; }
    const platform::Ref<platform::ParticleSystem>& FxEvolution() const { return _fxEvolution; }
    const std::vector<platform::Ref<platform::Material>>& EggMaterials() const { return _eggMaterials; }
    const std::vector<platform::Ref<platform::SceneObject>>& LevelSprites() const { return _levelSprites; }
    const std::vector<float>& EggsScale() const { return _eggsScale; }

    // Editor-set.
    platform::Ref<platform::MeshRenderer> _eggMeshRenderer;
    platform::Ref<platform::Prefab> _fx;
    platform::Ref<platform::ParticleSystem> _fxEvolution;
    std::vector<platform::Ref<platform::Material>> _eggMaterials;
    std::vector<platform::Ref<platform::SceneObject>> _levelSprites;
    std::vector<float> _eggsScale;
};

}  // namespace Vornek::Quillmore::Components

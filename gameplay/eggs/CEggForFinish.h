#pragma once
// CEggForFinish: the finish egg where a round ends: its model, its looks by egg index and its scale by
// region level.
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Vornek::Quillmore::Components {

class CEggForFinish : public Tessaly::Core::EntityComponent<CEggForFinish> {
public:
    const platform::Ref<platform::MeshRenderer>& EggMeshRenderer() const { return _eggMeshRenderer; }
    const std::vector<platform::Ref<platform::Material>>& EggMaterials() const { return _eggMaterials; }
    const std::vector<float>& EggsScale() const { return _eggsScale; }

    // Editor-set.
    platform::Ref<platform::MeshRenderer> _eggMeshRenderer;
    std::vector<platform::Ref<platform::Material>> _eggMaterials;
    std::vector<float> _eggsScale;
};

}  // namespace Vornek::Quillmore::Components

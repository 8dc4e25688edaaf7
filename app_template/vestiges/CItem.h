/*
 * Holds an item's renderers, model, effect and kinds as public data, with two tests that look only
 * at _itemType.
 */
#pragma once
// CItem: a furniture item of the template's room-furnishing game; nothing in the game uses it.
#include <vector>

#include "app_template/vestiges/CollectorType.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Furnishing {

class CItem : public Tessaly::Core::EntityComponent<CItem> {
public:
    bool isFurniture() const { return _itemType == ItemType::Furniture; }
    // Mop is 12 and SprayGun 16, but Hover, 14, lies between them and does not count, so a range
    // check could not replace the two comparisons. _paintingType plays no part here.
    bool isPainting() const { return _itemType == ItemType::Mop || _itemType == ItemType::SprayGun; }

    std::vector<platform::Ref<platform::Renderer>> _renderer;
    platform::Ref<platform::Transform> _model;
    ItemType _itemType = ItemType::None;
    platform::Ref<platform::ParticleSystem> _fx;
    CollectorType _collectorType = CollectorType::None;
    PaintingType _paintingType = PaintingType::None;
};

}  // namespace Furnishing

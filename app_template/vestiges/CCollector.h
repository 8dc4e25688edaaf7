/*
 * Keeps a collector's kind, scene references and accepted kinds as public fields, with read
 * accessors and two tests on the kind over them.
 */
#pragma once
// CCollector: a furniture collector of the template's room-furnishing game; nothing in the game uses it.
#include <vector>

#include "app_template/vestiges/CItem.h"
#include "app_template/vestiges/CollectorType.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/ui/Text.h"

namespace Furnishing {

class CCollector : public Tessaly::Core::EntityComponent<CCollector> {
public:
    // The return type is qualified because inside this class the plain name ItemType means this
    // method, not the enum.
    Furnishing::ItemType ItemType() const { return _itemType; }
    platform::Transform* DropPoint() const { return _dropPoint.get(); }
    platform::ParticleSystem* Fx() const { return _fx.get(); }
    platform::ui::Text* Count() const { return _count.get(); }
    platform::SceneObject* TextGO() const { return _textGO.get(); }
    int Index() const { return _index; }
    platform::Transform* Part() const { return _part.get(); }
    // Returns a reference to the component's own list, so it shows later changes and must not
    // outlive the component.
    const std::vector<Furnishing::CollectorType>& CollectorType() const { return _collectorType; }
    // With the default kind, None, both this test and isParquet are false.
    bool isFurniture() const { return _itemType == Furnishing::ItemType::Furniture; }
    bool isParquet() const { return _itemType == Furnishing::ItemType::Parquet; }

    Furnishing::ItemType _itemType = Furnishing::ItemType::None;
    platform::Ref<platform::Transform> _dropPoint;
    platform::Ref<platform::ParticleSystem> _fx;
    platform::Ref<platform::ui::Text> _count;
    platform::Ref<platform::SceneObject> _textGO;
    int _index = 0;
    platform::Ref<platform::Transform> _part;
    // A list, where CItem holds a single value, so one collector can name several kinds.
    std::vector<Furnishing::CollectorType> _collectorType;
    // This flag and OnAction are not in the field list that RegisterVestigesTypes gives for this
    // class, unlike the fields above.
    bool IsActivate = false;
    platform::rx::ReactiveCommand<platform::Ref<CItem>> OnAction;
};

}  // namespace Furnishing

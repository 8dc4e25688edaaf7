#pragma once
// ESEggForFinish: the finish egg, an entity system over the entities with a CEggForFinish (created
// automatically). At registration the egg takes the scale of the region level (MData) at once while
// the level's player lives, or grows to it from nothing in 1 s (linear) when it does not, and the
// look of MData::PreviousEggIndex.
//
// Decision: a region level or egg index past the egg's tables keeps the scale or look it has, with the
// error "[ESEggForFinish] ..." naming the table.
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/tween/Tween.h"

namespace Vornek::Quillmore::Components {
class CEggForFinish;
}

namespace Vornek::Quillmore::Systems {

class ESEggForFinish : public Tessaly::Core::OnEntitySystem {
public:
    static void SetEggMaterial(Vornek::Quillmore::Components::CEggForFinish& egg, int index);

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    platform::Tween _tweener;
};

}  // namespace Vornek::Quillmore::Systems

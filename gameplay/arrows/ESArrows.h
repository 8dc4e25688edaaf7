#pragma once
// ESArrows: the danger arrows, an entity system over the entities with a CArrowPoints (created
// automatically). At registration it takes the level's player, sizes and places the arrows for the
// current form (scale ArrowScales[form], world position (player x, 0.02, player z + ArrowOffset[form]))
// and subscribes the chase signals and time over. A chase start sizes the arrows again and gives the
// enemy the first hidden pivot (turned at it, its RotateArrowPivot following it, shown); a chase end
// hides the enemy's pivot; time over hides the arrows' object. Unregistration hides every pivot.
//
// Decisions:
// - A chase start for an enemy that holds a pivot already changes nothing (one pivot per enemy).
// - The pivot map is emptied at unregistration and drops enemies that are gone, so it never keeps a
//   destroyed enemy.
// - A form outside ArrowScales or ArrowOffset leaves the arrows as they are (logged as an error).
#include <utility>
#include <vector>

#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Vornek::Quillmore::Components {
class CArrowPoints;
class CEnemy;
}  // namespace Vornek::Quillmore::Components
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore::Systems {

class ESArrows : public Tessaly::Core::OnEntitySystem {
public:
    static constexpr float _groundOffsetY = 0.02f;

    ESArrows();
    ~ESArrows() override;

    // The pivot the enemy holds, or null.
    platform::Transform* PivotOf(const Vornek::Quillmore::Components::CEnemy& enemy) const;

    void ArrowsInitialization(Vornek::Quillmore::Components::CArrowPoints& arrowPoints);

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    void OnEnemyRunToPlayer(Vornek::Quillmore::Components::CArrowPoints& arrowPoints);
    void OnEnemyStopRunToPlayer(Vornek::Quillmore::Components::CArrowPoints& arrowPoints);
    void ScaleArrows(Vornek::Quillmore::Components::CArrowPoints& arrowPoints, int form);
    static int Form();

    std::vector<std::pair<platform::Ref<Vornek::Quillmore::Components::CEnemy>, platform::Ref<platform::Transform>>>
        _enemyArrowConnection;
    platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> _player;
};

}  // namespace Vornek::Quillmore::Systems

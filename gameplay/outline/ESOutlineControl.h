#pragma once
// ESOutlineControl: the outline hints, an entity system over the entities with a COutlineData (created
// automatically). At registration (after a wait of 30 ticks) the outline is switched off; whenever the
// player exists (MTools::PlayerWasBorn true) the entity is armed with the level's player: an entity that
// may eat the player takes the AttentionDistance of its CEnemy, and each physics step runs the food
// check (white (1, 1, 1, 1) when the player may eat it, else (1, 1, 1, 0), within CoreConfig::
// DistanceForFoodOutline of the player's form) and then the enemy check (red (1, 0, 0, 1) within the
// attention distance, while time is not over, the player is alive and the entity may eat it).
// ShowOutline: distance < activation distance sets the colour and switches the outline on, else off.
//
// Decisions:
// - Each entity has its own attention distance and its own registration wait (the one distance and
//   one cancellation source of the whole system made every enemy use the distance of the one armed
//   last, and cancelled only the latest registration).
// - Arming again (after each evolution) replaces the entity's check instead of adding one more.
// - An entity that may eat the player without a CEnemy is a content error: it is logged once
//   ("[ESOutlineControl] {0} may eat the player but is no enemy") and gets no red outline; a form
//   outside DistanceForFoodOutline shows no food outline (logged once per arming).
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/async/Task.h"
#include "platform/math/Math.h"

namespace Vornek::Quillmore::Components {
class COutlineData;
}
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore::Systems {

class ESOutlineControl : public Tessaly::Core::OnEntitySystem {
public:
    static constexpr platform::Color Edible{1, 1, 1, 1};
    static constexpr platform::Color NotEdible{1, 1, 1, 0};
    static constexpr platform::Color Danger{1, 0, 0, 1};

    static void CheckFoodOutline(Vornek::Tuv_Tamplate::Components::CPlayer& player,
                                 Vornek::Quillmore::Components::COutlineData& outline, float activateDistance);
    static void CheckEnemiesOutline(Vornek::Quillmore::Components::COutlineData& outline,
                                    Vornek::Tuv_Tamplate::Components::CPlayer& player, float attentionDistance);
    static float GetDistanceToPlayer(const Vornek::Quillmore::Components::COutlineData& outline,
                                     const Vornek::Tuv_Tamplate::Components::CPlayer& player);
    static void ShowOutline(float distance, float activateDistance,
                            Vornek::Quillmore::Components::COutlineData& outline, platform::Color colour);

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    static platform::Task<> Register(Vornek::Quillmore::Components::COutlineData& outline);
    static void Arm(Vornek::Quillmore::Components::COutlineData& outline);
};

}  // namespace Vornek::Quillmore::Systems

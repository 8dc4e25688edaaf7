#pragma once
// ESPlayerDestroingObstacles: obstacles break when a strong enough creature runs into them, an entity
// system over the entities with a CPlayer (created automatically). Each MGame::ActivatePlayerCollider
// subscribes the contacts that start on the player's current collider (in MGame::
// playerColliderDisposable), keeping those with an object on the layer "Destructable". A touched
// obstacle whose DinoLvlToDestroy is at most the player's form (MGame::PlayerDinoLvlInGame) breaks: its
// collider off, its breaking effect from the main pool at PosForDestFx under the pool's object (with a
// ruin: 1.5 x the obstacle's scale, and a copy of the ruin under the level root at the obstacle with its
// scale), the obstacle destroyed, the effect returned 1 s (real time) later.
//
// Decisions:
// - The form is tested before the collider goes off: a creature too weak for the obstacle leaves it
//   standing and solid (it cannot walk through), and breaks it on a later touch once it is strong enough.
// - A touched object on "Destructable" without a CDestructible is a content error: "[ESPlayerDestroingObstacles]
//   {0} is on the layer Destructable but has no CDestructible" (error), and it is left as it is.
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/async/Task.h"

class MGame;
class MPool;
class MConfig;

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform
namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Quillmore::Systems {

class ESPlayerDestroingObstacles : public Tessaly::Core::OnEntitySystem {
public:
    ESPlayerDestroingObstacles();
    ~ESPlayerDestroingObstacles() override;

    void ActivatePlayerCollider(Vornek::Tuv_Tamplate::Components::CPlayer& player);
    // A contact of the player with `touched` (an object on "Destructable").
    void Touch(platform::Collider& touched);

protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;

private:
    static platform::Task<> ReturnFx(platform::SceneObject& fx);

    platform::Ref<MPool> _pool;
    platform::Ref<MGame> _game;
    platform::Ref<MConfig> _config;
};

}  // namespace Vornek::Quillmore::Systems

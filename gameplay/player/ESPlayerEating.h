#pragma once
// ESPlayerEating: the player eats. An entity system over the entities with a CPlayer (created
// automatically). Each MGame::ActivatePlayerCollider subscribes the trigger-stay contacts of the
// player's current collider (the subscription belongs to MGame::playerColliderDisposable); a contact
// with a collider on the layer "Food" that MGame::FoodData holds (edible for the current form) is
// eaten, unless the bar is resetting (it is eaten at the first step after the reset while the contact
// lasts): the DNA pick-up effect of the form (CoreConfig::FxesDnk) appears above the player
// (FXConfig's per-form height and scale) under the level root and goes back to the main pool after
// FXDnaLifeTime seconds of real time; the food's collider goes off; the bar grows by its profitForBar
// and the round's DNA by its dna; then an eaten enemy executes its EatThisObject, or the food shows
// its effect, hides its renderer and is destroyed (and unlisted) 1 s of real time later unless its
// entity goes away first. While MTools::shakeSessionEnd is set each bite plays the haptic preset
// "UIButtonClick" and executes MGame::EatAction.
//
// Decisions:
// - A food whose collider is already off is not eaten again (two contact subscriptions on one
//   collider see one bite), and a player that is not alive eats nothing.
// - Every pick-up effect still shown goes back to the pool when the player unregisters or the level
//   is cleared, instead of being lost with the level.
// - An eaten food hides every mesh renderer of its object, not only its meshRenderer, so food
//   modelled in several parts (a caterpillar's segments) vanishes whole.
// - A form outside the per-form effect tables eats without the effect (the reason is logged once
//   per bite as an error); the bite itself still counts.
#include <vector>

#include "architecture/ecs/OnEntitySystem.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Tuv_Tamplate::Systems {

class ESPlayerEating : public Tessaly::Core::OnEntitySystem {
public:
    static constexpr float FXDnaLifeTime = 1.1f;

    void ActivatePlayerCollider(Vornek::Tuv_Tamplate::Components::CPlayer& player);
    // The pick-up effects shown now.
    size_t ShownEffects() const;

protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    struct Shown {
        platform::Ref<platform::SceneObject> effect;
        platform::Tween despawn;
    };

    void Eat(Vornek::Tuv_Tamplate::Components::CPlayer& player, platform::Collider& food);
    void ShowPickUp(Vornek::Tuv_Tamplate::Components::CPlayer& player);
    void ReturnEffect(const platform::Ref<platform::SceneObject>& effect);
    void ReturnAllEffects();
    static platform::Task<> EatFoodExecute(platform::Collider& collider);

    platform::Tween _tween;
    std::vector<Shown> _shown;
};

}  // namespace Vornek::Tuv_Tamplate::Systems

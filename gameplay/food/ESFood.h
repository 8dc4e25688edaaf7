#pragma once
// ESFood: the level's food, an entity system over the entities with a CFood (created automatically).
// A food item is listed in MGame::allFoodInLevel at registration; 1 s after the player first exists
// (MTools::PlayerWasBorn) it becomes edible when the player's diet holds its kind, and again on every
// MGame::SetFoodLayersInLevel (after each evolution). Edible means: its collider leads to it in
// MGame::FoodData, its dna is added to MGame::DnaOnLvl and its collider's object is on the layer
// "Food". At unregistration its cancellation source is cancelled.
//
// Decisions: the registration's waits end with the item (its cancellation source, or its
// destruction); a diet that names the item's kind twice makes it edible once and logs
// "[ESFood] {0} is edible already" (the rest of that call is skipped).
#include "architecture/ecs/OnEntitySystem.h"
#include "platform/async/Task.h"

namespace Vornek::Quillmore::Components {
class CFood;
}

namespace Vornek::Quillmore::Systems {

class ESFood : public Tessaly::Core::OnEntitySystem {
public:
    static void SetFoodLayerInLevel(Vornek::Quillmore::Components::CFood& food);

protected:
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    static platform::Task<> Register(Vornek::Quillmore::Components::CFood& food);
};

}  // namespace Vornek::Quillmore::Systems

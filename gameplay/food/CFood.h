#pragma once
// CFood: a food item (an enemy carries one too, so eating an enemy is eating food): its DNA, its share
// of the DNA bar per bite, its own collider, its kind, the eat effect and the renderer hidden when it
// is eaten. At creation it takes the object's kind component and hides the eat effect's object; when
// enabled it takes the object's collider; when disabled its collider leaves MGame::FoodData. The food
// system (ESFood) makes the cancellation source at registration and cancels it when the item goes.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "platform/async/CancellationToken.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Vornek::Quillmore::Components {

class CFood : public Tessaly::Core::EntityComponent<CFood> {
public:
    platform::CancellationTokenSource& TokenForFood() { return _token; }
    void SetTokenForFood(platform::CancellationTokenSource token) { _token = std::move(token); }

    platform::CancellationTokenSource _token;
    // Editor-set.
    int dna = 10;
    // Percent of the DNA bar per bite.
    float profitForBar = 0;
    platform::Ref<platform::Collider> collider;
    platform::Ref<CAllObjectTypes> allObjectTypes;
    platform::Ref<platform::ParticleSystem> fx;
    platform::Ref<platform::Renderer> meshRenderer;

protected:
    void OnComponentCreation() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

}  // namespace Vornek::Quillmore::Components

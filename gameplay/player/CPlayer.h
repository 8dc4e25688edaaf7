#pragma once
// CPlayer: the player's entity component: its references into the player's template (the ray point,
// the kind and diet, the form objects, the character mover, the effects), the current form's
// collider, animator, form object and outline, the speed, the state machine, and the observable flags
// CanMove and IsAlive. When enabled it sets IsAlive and lifts the ray point to world height 1 (x and
// z kept); when disabled it tells the tools manager that the player is gone (PlayerWasBorn false).
//
// Decision: the idle and run states leave one bite answer per player, not one per entry: each entry
// replaces the answer before it, so the state entered last decides the bite pose as it would if every
// answer stayed, and the answers do not pile up over a player's life.
#include <memory>
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "gameplay/player/CFXes.h"
#include "gameplay/player/StateMachineForPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Outline.h"
#include "platform/rx/ReactiveProperty.h"

namespace Vornek::Tuv_Tamplate::Components {

class CPlayer : public Tessaly::Core::EntityComponent<CPlayer> {
public:
    // The world position of the ray point: the origin of the movement probe.
    platform::Vector3 RayPoint() const;
    const platform::Ref<Vornek::Quillmore::Components::CAllObjectTypes>& AllObjectTypes() const {
        return _allObjectTypes;
    }
    // The form objects, index = form.
    std::vector<platform::Ref<platform::SceneObject>>& PlayerSkinsInMainModel() { return _playerSkinsInMainModel; }
    const platform::Ref<platform::CharacterController>& CharacterController() const { return _characterController; }
    const platform::Ref<Vornek::Quillmore::Components::CFXes>& FXes() const { return _fxes; }
    // The y of the engine's gravity times 20: the vertical rate while the mover is off the ground.
    float Gravity() const;

    platform::Ref<platform::Collider> CurCollider;
    // Units per second.
    float Speed = 0;
    platform::Ref<platform::Animator> Anim;
    platform::Ref<platform::SceneObject> CurDinoForm;
    platform::Ref<platform::Outline> OutlineMy;
    platform::rx::ReactiveProperty<bool> CanMove{false};
    platform::rx::ReactiveProperty<bool> IsAlive{false};
    std::shared_ptr<Vornek::PlayerStateMachine::StateMachineForPlayer> StateMachine;

    // The player's answer to MGame::EatAction: the one given replaces the one before, and belongs to
    // the component's subscription group (clearing the group ends it).
    void SetBiteAnswer(const platform::rx::Subscription& answer);

    // Editor-set.
    platform::Ref<platform::Transform> _rayPoint;
    platform::Ref<Vornek::Quillmore::Components::CAllObjectTypes> _allObjectTypes;
    std::vector<platform::Ref<platform::SceneObject>> _playerSkinsInMainModel;
    platform::Ref<platform::CharacterController> _characterController;
    platform::Ref<Vornek::Quillmore::Components::CFXes> _fxes;

private:
    platform::rx::Subscription _biteAnswer;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    // The states and the bite answer refer back to the player: they go with it.
    void OnComponentDestroy() override;
};

}  // namespace Vornek::Tuv_Tamplate::Components

#pragma once
// ESPlayerControl: the player's control, an entity system over the entities with a CPlayer (created
// automatically). It serves one player at a time. At registration it gives the player its state
// machine (entered in idle), marks it alive, switches input on and puts the joystick knob on its base;
// then, while CanMove holds, each frame moves the player (Move) and turns it towards the joystick's
// direction relative to the camera (RotatePlayer), and after every frame's updates pins it to the
// ground plane at height 0.01 (back to the last ground point when nothing is below it).
//
// Move: nothing while gameplay is not active or time is over; the current state's Update; then, with
// a joystick input of length 0.1 or more (scaled down to length 1 at most), the run state on the first
// such frame of a touch, the turn, a probe from one step ahead of the ray point straight down (10
// units, layer "Ground"; no ground: no move), and a move of Speed units per second along the input's
// world axes (joystick x -> world x, y -> world z) with the gravity rate as its vertical share while
// the mover is off the ground. The speed does not depend on how far the joystick is pushed.
//
// Decisions: a speed of 0 or less moves nothing ("[ESPlayerControl] The player's speed is {0}; it
// does not move", once per registration); without a main camera the facing is taken relative to the
// world.
#include <memory>

#include "architecture/ecs/OnEntitySystem.h"
#include "platform/math/Math.h"

class MInput;

namespace Vornek::PlayerStateMachine {
class PlayerState;
}

namespace Vornek::Tuv_Tamplate::Components {
class CPlayer;
}

namespace Vornek::Tuv_Tamplate::Systems {

class ESPlayerControl : public Tessaly::Core::OnEntitySystem {
public:
    ESPlayerControl();
    ~ESPlayerControl() override;

    void Move(Vornek::Tuv_Tamplate::Components::CPlayer& player);
    // Turns the player; returns the point its ray point reaches this frame.
    platform::Vector3 RotatePlayer(Vornek::Tuv_Tamplate::Components::CPlayer& player, platform::Vector3 stickInput);
    void InputEnd() { _stickInput = platform::Vector3::zero(); }

protected:
    platform::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Tessaly::Core::Entity& entity) override;
    void OnEntityUnregistered(Tessaly::Core::Entity& entity) override;

private:
    void PinToGround(Vornek::Tuv_Tamplate::Components::CPlayer& player);

    platform::Ref<MInput> _mInput;
    float _smooth = 0;
    platform::Vector3 _vector;
    bool _isRun = false;
    std::shared_ptr<Vornek::PlayerStateMachine::PlayerState> _idle;
    std::shared_ptr<Vornek::PlayerStateMachine::PlayerState> _run;
    platform::Vector3 _oldPos;
    platform::Vector3 _stickInput;
    bool _speedReported = false;
};

}  // namespace Vornek::Tuv_Tamplate::Systems

#pragma once
// FinishRunState: the player runs off the level after a won round. Enter disables the current
// collider (nothing more is eaten), sets "RunSpeed" for the form, cross-fades to "Run1" over 0.1 s,
// and moves the player in a straight line, at CPlayer::Speed units per second (linear), to its
// position minus (rx, 0, rz), rx and rz drawn in that order from [-d, d] with d = 120 times the
// local x scale of the form animator's object; it faces that point. Exit kills the run (no
// completion); Exit may run more than once.
//
// Decisions: a speed of 0 or less runs nowhere ("[FinishRunState] The player's speed is {0}; it
// does not run off"); a player without an animator or form runs off without the animator steps,
// with d = 120.
#include "gameplay/player/states/PlayerState.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace Vornek::PlayerStateMachine {

class FinishRunState : public PlayerState {
public:
    explicit FinishRunState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player);

    void Enter() override;
    void Exit() override;

    // The point the run heads for (valid after Enter).
    platform::Vector3 Target() const { return _target; }

private:
    platform::Tween _runTween;
    float _offsetDistance = 120;
    platform::Vector3 _target;
};

}  // namespace Vornek::PlayerStateMachine

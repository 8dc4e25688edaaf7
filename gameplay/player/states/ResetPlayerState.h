#pragma once
// ResetPlayerState: the player between the end of an evolution and its re-arming; it does nothing
// and holds no player.
#include "gameplay/player/states/PlayerState.h"

namespace Vornek::PlayerStateMachine {

class ResetPlayerState : public PlayerState {
public:
    ResetPlayerState() = default;

    void Enter() override {}
    void Exit() override {}
};

}  // namespace Vornek::PlayerStateMachine

#pragma once
// StateMachineForPlayer: holds the player's current state. ChangeState always runs Exit on the
// current state first; while the machine is blocked it stops there and the current state stays.
// Initialize clears the block, makes the start state current and enters it without exiting anything.
//
// Decisions: a machine without a current state enters the new one without an Exit; an empty new
// state is a contract violation (std::invalid_argument, nothing changes).
#include <memory>

#include "gameplay/player/states/PlayerState.h"

namespace Vornek::PlayerStateMachine {

class StateMachineForPlayer {
public:
    std::shared_ptr<PlayerState> CurrentPlayerState;

    void Initialize(std::shared_ptr<PlayerState> startState);
    void ChangeState(std::shared_ptr<PlayerState> newState);
    void BlockStateMachine() { _blockStateMachine = true; }
    void UnBlockStateMachine() { _blockStateMachine = false; }
    bool IsBlocked() const { return _blockStateMachine; }

private:
    bool _blockStateMachine = false;
};

}  // namespace Vornek::PlayerStateMachine

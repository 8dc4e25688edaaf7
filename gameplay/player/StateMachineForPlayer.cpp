/*
 * Replaces the player's state by exiting the old one and then entering the new one, with a block
 * flag that can stop the change between the two.
 */
#include "gameplay/player/StateMachineForPlayer.h"

#include <stdexcept>

namespace Vornek::PlayerStateMachine {

void StateMachineForPlayer::Initialize(std::shared_ptr<PlayerState> startState) {
    if (!startState) throw std::invalid_argument("StateMachineForPlayer: Initialize needs a start state");
    _blockStateMachine = false;
    CurrentPlayerState = std::move(startState);
    CurrentPlayerState->Enter();
}

void StateMachineForPlayer::ChangeState(std::shared_ptr<PlayerState> newState) {
    if (!newState) throw std::invalid_argument("StateMachineForPlayer: ChangeState needs a new state");
    // Held for the length of the call: an Exit may change the machine again.
    std::shared_ptr<PlayerState> current = CurrentPlayerState;
    if (current) current->Exit();
    // Tested after Exit, so an Exit that blocks the machine also stops the change in progress.
    if (_blockStateMachine) return;
    CurrentPlayerState = std::move(newState);
    CurrentPlayerState->Enter();
}

}  // namespace Vornek::PlayerStateMachine

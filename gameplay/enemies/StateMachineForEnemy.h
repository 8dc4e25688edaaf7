#pragma once
// StateMachineForEnemy: holds an enemy's current state. ChangeState always runs Exit on the current
// state first; while the machine is blocked it stops there and the current state stays current.
// Initialize takes the game manager, clears the block, makes the start state current and enters it
// without exiting anything.
//
// Decisions: Initialize takes the game manager as it is registered instead of awaiting it: enemies
// exist only in loaded levels, when it is registered, and the start state is then entered before
// Initialize returns (the super-idle start relies on it) without a wait that could outlive the
// machine. An empty state given to Initialize or ChangeState is ignored (nothing changes); a machine
// without a current state enters the new one without an Exit.
#include <memory>

#include "gameplay/enemies/EnemyState.h"
#include "platform/core/Object.h"

class MGame;

class StateMachineForEnemy {
public:
    std::shared_ptr<EnemyState> CurrentEnemyState;

    void Initialize(std::shared_ptr<EnemyState> startState);
    void ChangeState(std::shared_ptr<EnemyState> newState);
    void BlockStateMachine() { _blockStateMachine = true; }
    void UnBlockStateMachine() { _blockStateMachine = false; }
    bool IsBlocked() const { return _blockStateMachine; }

private:
    platform::Ref<MGame> _mGame;
    bool _blockStateMachine = false;
};

/*
 * Switches an enemy between shared state objects, with a block flag that can stop a switch
 * halfway, after the old state has been left.
 */
#include "gameplay/enemies/StateMachineForEnemy.h"

#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"

using namespace platform;

void StateMachineForEnemy::Initialize(std::shared_ptr<EnemyState> startState) {
    _mGame = Managers::Resolve<MGame>();
    if (!startState) return;
    _blockStateMachine = false;
    CurrentEnemyState = std::move(startState);
    CurrentEnemyState->Enter();
}

void StateMachineForEnemy::ChangeState(std::shared_ptr<EnemyState> newState) {
    if (!newState) return;
    // Held for the length of the call: an Exit may change the machine again.
    std::shared_ptr<EnemyState> current = CurrentEnemyState;
    if (current) current->Exit();
    // Tested after Exit, so a block set during Exit also keeps the new state out.
    if (_blockStateMachine) return;
    CurrentEnemyState = std::move(newState);
    CurrentEnemyState->Enter();
}

/*
 * Sets an enemy's starting values and ends what it still has running when it is disabled or
 * destroyed. Disabling keeps the state machine and moves it to idle; destruction drops it.
 */
#include "gameplay/enemies/CEnemy.h"

#include <algorithm>

#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"
#include "gameplay/color_schemes/CColorPart.h"
#include "gameplay/enemies/states/IdleEnemyState.h"

using namespace platform;

namespace Vornek::Quillmore::Components {

void CEnemy::OnComponentCreation() {
    ColorParts.clear();
    _isAlive = true;
    _basePointForPatrol = transform().position();
    TargetPointForPatrol = _basePointForPatrol;
    if (M::Game) {
        // The counter rises before it is used: the first enemy after zero gets 1, while the
        // hundredth counts 100 but gets 99.
        M::Game->countEnemyPriority += 1;
        if (_navMeshAgent)
            _navMeshAgent->SetAvoidancePriority(std::clamp(M::Game->countEnemyPriority, 0, MaxAvoidancePriority));
    }
}

void CEnemy::OnComponentDisable() {
    catchHandler.Dispose();
    if (SM) SM->ChangeState(std::make_shared<IdleEnemyState>(Ref<CEnemy>(this)));
}

void CEnemy::OnComponentDestroy() {
    if (!_setUpCancellation.IsCancellationRequested()) _setUpCancellation.Cancel();
    catchHandler.Dispose();
    catchHandler = rx::Subscription();
    SM.reset();
    ColorParts.clear();
}

}  // namespace Vornek::Quillmore::Components

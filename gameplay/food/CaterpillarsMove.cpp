/*
 * Moves a caterpillar between random points with two states, walking and resting, that Check
 * switches as it runs each frame. Enabling sets the base point before the first target is drawn
 * from it, and then starts the checks.
 */
#include "gameplay/food/CaterpillarsMove.h"

#include "gameplay/food/AnimationConstants.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/rx/FrameStreams.h"

using namespace platform;
using Vornek::Quillmore::Constants::AnimationConstants;

namespace Vornek::Quillmore::Food {

void CaterpillarsMove::OnEnable() {
    _basePointForPatrol = transform().position();
    SetTargetPointPatrol();
    EnemyPatrolState();
}

void CaterpillarsMove::OnDestroy() {
    _dissposable.Clear();
}

void CaterpillarsMove::SetTargetPointPatrol() {
    const float dx = Random::Range(-movingOffset, movingOffset);
    const float dz = Random::Range(-movingOffset, movingOffset);
    // With a base x of 40 and an offset of 15 the target x lies from 25 to 55.
    _targetPointForPatrol = Vector3(_basePointForPatrol.x + dx, transform().position().y, _basePointForPatrol.z + dz);
    if (_navMeshAgent && _navMeshAgent->isActiveAndEnabled()) _navMeshAgent->SetDestination(_targetPointForPatrol);
}

void CaterpillarsMove::EnemyPatrolState() {
    rx::EveryUpdate(*sceneObject()).Subscribe([this](int64_t) { Check(); }).AddTo(_dissposable);
}

void CaterpillarsMove::Check() {
    if (!isActiveAndEnabled()) return;
    if (_isCaterpillarChill) {
        // A rest begun by an outside call to SetIsCaterpillarChill has no end time while _restEnds
        // is -1, and lasts until it is ended from outside.
        if (_restEnds >= 0 && Time::unscaledTimeAsDouble() >= _restEnds) {
            _restEnds = -1;
            SetIsCaterpillarChill(false);
        }
        return;
    }
    if (!_navMeshAgent || !_navMeshAgent->isActiveAndEnabled()) return;
    // The test is strict, so the agent needs a stopping distance above 0 to arrive.
    if (_navMeshAgent->remainingDistance() >= _navMeshAgent->stoppingDistance()) return;
    // The new destination is given before the agent stops, so ending the rest only has to release
    // it.
    SetTargetPointPatrol();
    SetIsCaterpillarChill(true);
    _restEnds = Time::unscaledTimeAsDouble() + kRest;
}

void CaterpillarsMove::SetIsCaterpillarChill(bool value) {
    if (value == _isCaterpillarChill) return;
    _isCaterpillarChill = value;
    if (!_navMeshAgent || !_anim) return;
    _navMeshAgent->SetIsStopped(value);
    _anim->CrossFadeInFixedTime(
        value ? AnimationConstants::CaterpillarIdleAnimationName : AnimationConstants::CaterpillarRunAnimationName,
        AnimationConstants::CaterpillarsAnimationsTransitionDuration);
}

}  // namespace Vornek::Quillmore::Food

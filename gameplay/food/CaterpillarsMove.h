#pragma once
// CaterpillarsMove: a caterpillar wanders in a square of half side movingOffset around the place where
// it was enabled: it walks (animator "Run") to a random point of the square on its navigation agent,
// rests there 2 s of real time ("Idle", the agent stopped) and walks on to the next point, drawn when
// it arrives (x then z offsets from [-movingOffset, movingOffset], at its height of that moment).
// Without an agent or an animator it keeps its resting flag but neither stops nor animates.
//
// Decisions: the 2 s rest is timed by the caterpillar's own per-frame check on unscaled time (a
// delayed call that dies with it, and costs nothing on the heap); every enabling adds a per-frame
// check and only destruction ends them, but a disabled caterpillar's checks do nothing.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/rx/Disposable.h"

namespace Vornek::Quillmore::Food {

class CaterpillarsMove : public platform::Behaviour {
public:
    void SetTargetPointPatrol();
    // Starts the per-frame check.
    void EnemyPatrolState();
    bool IsCaterpillarChill() const { return _isCaterpillarChill; }
    void SetIsCaterpillarChill(bool value);
    platform::Vector3 TargetPointForPatrol() const { return _targetPointForPatrol; }
    platform::Vector3 BasePointForPatrol() const { return _basePointForPatrol; }

    // Editor-set.
    platform::Ref<platform::Animator> _anim;
    float movingOffset = 15;
    platform::Ref<platform::NavMeshAgent> _navMeshAgent;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Check();

    platform::Vector3 _targetPointForPatrol;
    platform::Vector3 _basePointForPatrol;
    platform::rx::CompositeDisposable _dissposable;
    bool _isCaterpillarChill = false;
    // Unscaled time at which the current rest ends; -1 while not resting on a timer.
    double _restEnds = -1;
    static constexpr double kRest = 2.0;
};

}  // namespace Vornek::Quillmore::Food

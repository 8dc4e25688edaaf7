/*
 * Keeps the player's alive and born flags, ray point and bite subscription in step with the
 * component's life cycle.
 */
#include "gameplay/player/CPlayer.h"

#include "app_template/app_core/M.h"
#include "app_template/managers/MTools.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace Vornek::Tuv_Tamplate::Components {

Vector3 CPlayer::RayPoint() const {
    return _rayPoint ? _rayPoint->position() : transform().position();
}

float CPlayer::Gravity() const {
    // A gravity y of -9.81 gives -196.2, so the sign stays downward.
    return Physics::gravity().y * 20.0f;
}

void CPlayer::SetBiteAnswer(const rx::Subscription& answer) {
    // Disposed before the handle is overwritten; otherwise the old answer would live on in the
    // lifetime group.
    _biteAnswer.Dispose();
    _biteAnswer = answer;
    answer.AddTo(LifetimeDisposables);
}

void CPlayer::OnComponentDestroy() {
    StateMachine.reset();
    _biteAnswer = rx::Subscription();
}

void CPlayer::OnComponentEnable() {
    IsAlive.SetValue(true);
    if (_rayPoint) {
        Vector3 point = _rayPoint->position();
        _rayPoint->SetPosition(Vector3(point.x, 1.0f, point.z));
    }
}

void CPlayer::OnComponentDisable() {
    if (M::Tools) M::Tools->PlayerWasBorn.SetValue(false);
}

}  // namespace Vornek::Tuv_Tamplate::Components

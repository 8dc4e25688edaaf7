/*
 * Builds the swing as a looping sequence at the first enable and replays that same sequence later,
 * so SetAutoKill(false) has to keep it alive between enables. The legs last a quarter, a half and
 * a quarter of a loop, so the pace is even: distance 100 and time 2 give 100 units a second on
 * each leg.
 */
#include "app_template/screens/ArrowsTutorial.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

void ArrowsTutorial::OnEnable() {
    if (!_fingerTransform) return;
    if (!_fingerAnim.IsActive()) {
        // Written as !(x > 0) because comparisons with NaN are false; infinity passes that test,
        // so isfinite stops it.
        if (!(_speed > 0) || !std::isfinite(_speed)) {
            if (!_refused)
                VxLog::LogError("[ArrowsTutorial] " + sceneObject()->name() + ": the swing time " +
                                platform::text::ToString(_speed) + " is not positive; the hand stays still");
            _refused = true;
            return;
        }
        Transform& finger = _fingerTransform->transform();
        _fingerAnim = Tweens::NewSequence();
        _fingerAnim.Append(Tweens::LocalMove(finger, Vector3(_distance, 0, 0), _speed / 2).SetEase(Ease::Linear))
            .Append(Tweens::LocalMove(finger, Vector3(-_distance, 0, 0), _speed).SetEase(Ease::Linear))
            .Append(Tweens::LocalMove(finger, Vector3::zero(), _speed / 2).SetEase(Ease::Linear));
        _fingerAnim.SetLoops(-1, LoopType::Restart).SetAutoKill(false).SetTarget(_fingerTransform);
    }
    _fingerAnim.Restart();
}

void ArrowsTutorial::OnDisable() {
    _fingerAnim.Pause();
    if (_fingerTransform) _fingerTransform->transform().SetLocalPosition(Vector3::zero());
}

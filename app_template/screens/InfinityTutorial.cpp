/*
 * Places the finger from the clock rather than adding a step each frame, so a late frame still
 * lands on the curve.
 */
#include "app_template/screens/InfinityTutorial.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace platform;

Vector3 InfinityTutorial::PointAt(float t) const {
    const float s = std::sin(t);
    const float c = std::cos(t);
    // The divisor runs from 1 to 2, so it is never zero.
    const float scale = _lemniscateRadius * std::sqrt(2.0f) / (s * s + 1);
    return {scale * c, scale * c * s * _height, 0};
}

void InfinityTutorial::OnUpdate() {
    if (!_fingerTransform) return;
    _fingerTransform->transform().SetLocalPosition(PointAt(Time::time() * _speed));
}

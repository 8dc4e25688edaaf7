#pragma once
// A half-line from origin along direction, as raycasts and screen-point picking use it.
// The direction is normalised on construction (a zero direction stays zero); a direction
// assigned later is taken as given.
#include "platform/math/Vector3.h"

namespace platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform

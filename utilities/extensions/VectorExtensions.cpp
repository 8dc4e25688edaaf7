/*
 * Compares vectors within a tolerance and converts between vectors and angles in degrees. The x-y
 * angles share AngleInXY and differ in range and rounding, while the x-z heading is computed apart
 * and also drives the direction form of ApplyRotationToVector.
 */
#include "utilities/extensions/VectorExtensions.h"

#include <cmath>

#include "platform/core/Random.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

Vector3 Normalised(Vector3 v) {
    float length = v.magnitude();
    // The threshold avoids dividing by a length at or near zero.
    return length > 1e-5f ? v / length : Vector3::zero();
}

float AngleInXY(Vector3 v) {
    Vector3 n = Normalised(v);
    return std::atan2(n.y, n.x) * kDegreesPerRadian;
}

}  // namespace

bool Vector2Extension::ApproxEq(Vector2 a, Vector2 b, float sigma) {
    // The tolerance applies to each axis separately and includes its limit.
    return std::fabs(a.x - b.x) <= sigma && std::fabs(a.y - b.y) <= sigma;
}

float Vector2Extension::RandomInRange(Vector2 v) {
    return platform::Random::Range(v.x, v.y);
}

bool Vector3Extension::ApproxEq(Vector3 a, Vector3 b, float sigma) {
    return std::fabs(a.x - b.x) <= sigma && std::fabs(a.y - b.y) <= sigma && std::fabs(a.z - b.z) <= sigma;
}

Vector3 Vector3Extension::GetVectorFromAngle(int degrees) {
    float r = static_cast<float>(degrees) * kRadiansPerDegree;
    return {std::cos(r), std::sin(r), 0};
}

float Vector3Extension::GetAngleFromVectorFloat(Vector3 v) {
    Vector3 n = Normalised(v);
    float angle = std::atan2(n.x, n.z) * kDegreesPerRadian;
    // atan2 gives (-180, 180], so negatives move up a turn: (-1, 0, 0) gives -90, returned as 270.
    return angle < 0 ? angle + 360.0f : angle;
}

int Vector3Extension::GetAngleFromVector(Vector3 v) {
    float angle = AngleInXY(v);
    if (angle < 0) angle += 360.0f;
    return platform::Mathf::RoundToInt(angle);
}

int Vector3Extension::GetAngleFromVector180(Vector3 v) {
    return platform::Mathf::RoundToInt(AngleInXY(v));
}

Vector3 Vector3Extension::ApplyRotationToVector(Vector3 v, float degrees) {
    return platform::Quaternion::Euler(0, 0, degrees) * v;
}

Vector3 Vector3Extension::ApplyRotationToVector(Vector3 v, Vector3 direction) {
    // A direction of (1, 0, 0) has heading 90, so the vector (1, 0, 0) turns to about (0, 1, 0).
    return ApplyRotationToVector(v, GetAngleFromVectorFloat(direction));
}

/*
 * Stateless distance, projection and range helpers; the distance tests work on squares to avoid a
 * square root.
 */
#include "utilities/Utils.h"

#include <algorithm>

using platform::Mathf;
using platform::Vector3;

// Height (y) is ignored: (0, 9, 0) to (3, 0, 4) gives 9 + 16 = 25.
float Utils::Math::PlaneDistSquared(const Vector3& a, const Vector3& b) {
    return (b.x - a.x) * (b.x - a.x) + (a.z - b.z) * (a.z - b.z);
}

float Utils::Math::PlaneDistSquared2D(const Vector3& a, const Vector3& b) {
    return (b.x - a.x) * (b.x - a.x) + (a.y - b.y) * (a.y - b.y);
}

bool Utils::Math::IsPlaneDistCloser(const Vector3& a, const Vector3& b, float dist) {
    return PlaneDistSquared(a, b) < dist * dist;
}

// The exact negation of the closer test, so a distance equal to dist counts as farther.
bool Utils::Math::IsPlaneDistFarther(const Vector3& a, const Vector3& b, float dist) {
    return !IsPlaneDistCloser(a, b, dist);
}

Vector3 Utils::Math::GetProjection(const Vector3& point, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len = ab.sqrMagnitude();
    // When a and b coincide there is no direction, and the division below would be by zero.
    if (len == 0.0f) return a;
    // The factor is not limited to 0..1, so the result may lie on the line beyond a or b.
    return a + ab * (Vector3::Dot(point - a, ab) / len);
}

float Utils::Math::Remap(float val, float from1, float to1, float from2, float to2) {
    if (to1 == from1) return from2;
    float r = (val - from1) / (to1 - from1) * (to2 - from2) + from2;
    // std::clamp needs its low bound first, hence min and max: 12 from 0..10 to 100..0 gives -20,
    // clamped to 0.
    return std::clamp(r, std::min(from2, to2), std::max(from2, to2));
}

Vector3 Utils::Math::Remap(const Vector3& val, const Vector3& from1, const Vector3& to1, const Vector3& from2,
                           const Vector3& to2) {
    return {Remap(val.x, from1.x, to1.x, from2.x, to2.x), Remap(val.y, from1.y, to1.y, from2.y, to2.y),
            Remap(val.z, from1.z, to1.z, from2.z, to2.z)};
}

#pragma once
// Conversions between the engine's vectors and the float triples Recast and Detour take, private
// to the navigation module.
#include <cmath>

#include "platform/math/Math.h"

namespace platform {

inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Writes v to out[0..2].
inline void Copy(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}
// The distance between a and b seen from above (x, z).
inline float Horizontal(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace platform

#pragma once
// EvaluateHermite: the one keyframed curve of the engine, cubic Hermite between keys. Clip channels
// (platform::Curve) and the tweens' custom eases (platform::AnimationCurve) both evaluate through it.
//
// A key is any type with float `time`, `value`, `inTangent` and `outTangent`; tangents are slopes in
// value units per second. The keys must be sorted by time.
// - Between keys a and b: the Hermite spline through their values with a.outTangent and b.inTangent.
//   A tangent that is not finite (infinite or NaN) on either side holds a's value over the whole
//   segment (a step).
// - Keys may share a time (a jump): before it the segment ending at the first of them applies, from
//   that time on the value of the last of them. This holds at the first time as well.
// - Before the first key the first value, after the last key the last value; a NaN time counts as
//   the first key's time; no keys give 0.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace platform {

template <class Key>
float EvaluateHermite(std::span<const Key> keys, float time) {
    if (keys.empty()) return 0.0f;
    if (std::isnan(time)) time = keys.front().time;
    if (time < keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key strictly after `time` ends the segment; the one before it (the last key at or
    // before `time`) starts it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *std::prev(next);
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float gap = b.time - a.time;
    const float s = (time - a.time) / gap;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * gap * a.outTangent + h01 * b.value + h11 * gap * b.inTangent;
}

}  // namespace platform

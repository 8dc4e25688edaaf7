/*
 * Keeps keyframes in time order and samples a smooth curve between them. Both vector constructors
 * and the field visitor finish by sorting, and AddKey inserts in place, because Evaluate finds its
 * segment by binary search and depends on that order. Evaluation settles the empty and outside
 * cases first, then blends the two neighbouring keys.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::VisitFields(FieldVisitor& visitor) {
    // The visitor may replace the keys in any order, so the sort has to follow it.
    visitor("keys", _keys);
    Sort();
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) return -1;
    // Taken before the insertion, which may reallocate the vector and invalidate the iterator.
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length())
        throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(length() - 1));
    return _keys[static_cast<size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (std::isnan(time) || time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The checks above leave time strictly inside the key range, so a later key exists and next is
    // neither begin nor end.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float gap = b.time - a.time;
    // The negated test also catches a NaN gap before it is used as a divisor.
    if (!(gap > 0.0f)) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / gap;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // At s = 0 the weights are 1, 0, 0, 0 and at s = 1 they are 0, 0, 1, 0, so the curve meets
    // both values. With flat tangents, s = 0.5 gives the average of the two.
    return h00 * a.value + h10 * a.outTangent * gap + h01 * b.value + h11 * b.inTangent * gap;
}

}  // namespace platform

/*
 * Holds keyframes sorted by time and hands them to EvaluateHermite for sampling. The constructor
 * and AddKey both check a key before it goes in, and both keep keys of equal time in the order
 * they were given. Polyline goes through the constructor, then works out new tangents on the
 * sorted keys, so its points may come in any order.
 */
#include "platform/animation/Curve.h"

#include "platform/math/HermiteCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

void CheckKey(const Curve::Key& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
        throw std::invalid_argument("A curve key needs a finite time and value");
    if (std::isnan(key.inTangent) || std::isnan(key.outTangent))
        throw std::invalid_argument("A curve key's tangents must not be NaN");
}

}  // namespace

Curve::Curve(std::vector<Key> keys) {
    for (const Key& key : keys) CheckKey(key);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Polyline({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

Curve Curve::Polyline(const std::vector<Key>& points) {
    Curve curve(points);
    auto& k = curve._keys;
    for (auto& key : k) key.inTangent = key.outTangent = 0.0f;
    for (size_t i = 0; i < k.size(); ++i) {
        if (i + 1 < k.size()) {
            float dt = k[i + 1].time - k[i].time;
            // Two keys at the same time form a jump with no slope to divide out, so 0 is used.
            // Keys (0, 1) and (2, 5) give (5 - 1) / 2 = 2 for both tangents that face each other.
            float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0.0f;
            k[i].outTangent = slope;
            k[i + 1].inTangent = slope;
        }
    }
    return curve;
}

int Curve::AddKey(const Key& key) {
    CheckKey(key);
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
    const auto inserted = _keys.insert(it, key);
    return static_cast<int>(inserted - _keys.begin());
}

float Curve::Evaluate(float time) const {
    return EvaluateHermite<Key>(_keys, time);
}

}  // namespace platform

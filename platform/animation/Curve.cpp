/*
 * Keeps keyframes sorted by time and evaluates the cubic Hermite segment around a given time. The
 * constructor and AddKey check every key they take in, so the binary searches in Evaluate never
 * meet a NaN time. Linear goes through Polyline, which lets the constructor check and sort the
 * points before it derives slopes from neighbouring keys.
 */
#include "platform/animation/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// Infinite tangents pass, because Evaluate reads them as a step.
void CheckKey(const Curve::Key& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
        throw std::invalid_argument("A curve key needs a finite time and value");
    if (std::isnan(key.inTangent) || std::isnan(key.outTangent))
        throw std::invalid_argument("A curve key's tangents must not be NaN");
}

}  // namespace

Curve::Curve(std::vector<Key> keys) {
    for (const Key& key : keys) CheckKey(key);
    // The sort is stable so that keys sharing a time keep their given order, which decides the
    // value on each side of a jump.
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
            // Keys at the same time get slope 0 instead of a division by zero.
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
    if (_keys.empty()) return 0.0f;
    if (std::isnan(time)) time = _keys.front().time;
    if (time <= _keys.front().time) {
        // With several keys at the first time the last of them is the value from then on.
        auto last = std::upper_bound(_keys.begin(), _keys.end(), _keys.front().time,
                                     [](float t, const Key& k) { return t < k.time; });
        return time < _keys.front().time ? _keys.front().value : std::prev(last)->value;
    }
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after time; the segment is [b - 1, b].
    auto b = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // The early returns leave time strictly between the first and last key, so b has a predecessor
    // and dt is above 0.
    const Key& k1 = *b;
    const Key& k0 = *std::prev(b);
    const float dt = k1.time - k0.time;
    // This must precede the formula, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. Keys (0, 1) and (2,
    // 5) with slopes 2 give 0.5 + 0.5 + 2.5 - 0.5 = 3 at time 1.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace platform

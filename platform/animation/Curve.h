#pragma once
// Curve: a keyframed float over time, cubic Hermite between keys, as clips store their channels.
//
// Decisions:
// - A key's tangents are slopes in value units per second; the segment from key a to key b
//   uses a.outTangent and b.inTangent. An infinite tangent on either side holds a's value over the
//   whole segment (a step), which is how stepped channels are stored.
// - Keys are kept sorted by time; two keys may share a time (a jump): before that time the
//   segment ending at the first applies, from that time on the second key's value.
// - Outside the keys the curve holds its first or last value; an empty curve evaluates to 0.
// - Times, values and finite tangents must be finite numbers (NaN or infinite times and values
//   throw std::invalid_argument when the key is added).
#include <vector>

namespace platform {

class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    // A straight line through two keys (tangents set to the slope).
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Keys joined by straight lines: each key's tangents are set to the slopes of its segments.
    static Curve Polyline(const std::vector<Key>& points);

    // Inserts the key after any key of the same time; returns its index.
    int AddKey(const Key& key);
    const std::vector<Key>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }
    // Time of the last key (0 for an empty curve).
    float lastTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    float Evaluate(float time) const;

private:
    std::vector<Key> _keys;
};

}  // namespace platform

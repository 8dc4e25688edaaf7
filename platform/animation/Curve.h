#pragma once
// Curve: a keyframed float over time, as clips store their channels; evaluated by EvaluateHermite
// (platform/math/HermiteCurve.h: tangents, steps, keys at the same time, clamping outside the keys).
// Times and values must be finite and tangents not NaN (an infinite tangent is how a stepped channel
// is stored); a key that breaks this raises std::invalid_argument when it is added.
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

    // The curve at `time` (see EvaluateHermite).
    float Evaluate(float time) const;

private:
    std::vector<Key> _keys;
};

}  // namespace platform

#pragma once
// AnimationCurve: a float function of time given by keyframes, as editor curves store them; the
// tweens use one as a custom ease. Evaluated by EvaluateHermite (platform/math/HermiteCurve.h:
// tangents scaled by the gap, steps for non-finite tangents, keys at the same time, clamping).
// Keys are kept sorted by time; keys loaded through the field table are sorted after loading (a
// stable sort, so keys at the same time keep their file order and the later one counts from then on).
#include <initializer_list>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    void VisitFields(FieldVisitor& visitor) {
        visitor("time", time);
        visitor("value", value);
        visitor("inTangent", inTangent);
        visitor("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The curve at `time` (see EvaluateHermite).
    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index, or -1 when a key at that time exists.
    int AddKey(const Keyframe& key);
    int length() const { return static_cast<int>(_keys.size()); }
    // Raises std::out_of_range for an index outside 0..length()-1.
    const Keyframe& operator[](int index) const;
    const std::vector<Keyframe>& keys() const { return _keys; }
    // Time of the first and last key; 0 without keys.
    float startTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    void VisitFields(FieldVisitor& visitor);

private:
    void Sort();
    std::vector<Keyframe> _keys;
};

}  // namespace platform

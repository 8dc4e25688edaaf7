#pragma once
// AnimationCurve: a float function of time given by keyframes, as editor curves store them. The
// tweens use one as a custom ease; the animation module samples clip curves with it.
//
// Decisions:
// - Keys are kept sorted by time. AddKey refuses a second key at the same time (returns -1); keys
//   loaded through the field table are sorted after loading (a stable sort, so equal times keep
//   their file order, and evaluation takes the later one).
// - Between two keys the curve is the cubic Hermite spline through their values, with the first
//   key's out tangent and the second key's in tangent (slopes in value per second, scaled by the
//   gap between the keys). A non-finite tangent on either side makes the segment a step that holds
//   the first key's value until the second key.
// - Outside its keys the curve clamps: before the first key it is the first key's value, after the
//   last the last key's. A curve without keys evaluates to 0; NaN time gives the first key's value.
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

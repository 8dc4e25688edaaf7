/*
 * Holds keyframes in ascending time order and passes them to EvaluateHermite for sampling.
 * Constructors taking keys and VisitFields sort the whole list. AddKey instead binary-searches for
 * the slot, so it depends on that order already holding.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/math/HermiteCurve.h"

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
    visitor("keys", _keys);
    Sort();
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // The search stops at the first key not earlier than the new one, so this single comparison
    // finds any duplicate time.
    if (at != _keys.end() && at->time == key.time) return -1;
    // Taken before insert, which may invalidate the iterator. With keys at 0, 1 and 3, time 2
    // gives index 2.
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
    return EvaluateHermite<Keyframe>(_keys, time);
}

}  // namespace platform

/*
 * Evaluates colour gradients and float curves from timed keys, all through one linear
 * interpolation helper that expects the keys sorted by time. SetKeys and VisitFields end with a
 * sort, so Evaluate can search without checking the order. Colour and alpha have separate key
 * lists with their own times and meet only in Gradient::Evaluate.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"

namespace platform {

namespace {

// Linear interpolation over keys sorted by time: `value(i)` and `time(i)` read key i.
template <class Key, class V, class Get>
V Interpolate(const std::vector<Key>& keys, float t, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The first key at or after t ends the segment: with keys at 0.2 and 0.6, t = 0.3 gives u =
    // 0.1 / 0.4 = 0.25. Two keys at 0.5 make a hard step: t = 0.5 ends at the first, a slightly
    // later t starts from the second.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
        }
    }
    return get(keys.back());
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep the order given, which decides the two sides of a
    // step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void GradientColorKey::VisitFields(FieldVisitor& v) {
    v("color", color);
    v("time", time);
}
void GradientAlphaKey::VisitFields(FieldVisitor& v) {
    v("alpha", alpha);
    v("time", time);
}
void LifetimeCurveKey::VisitFields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
}

Gradient Gradient::Between(Color start, Color end) {
    Gradient g;
    g.SetKeys({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colors = std::move(colorKeys);
    _alphas = std::move(alphaKeys);
    SortByTime(_colors);
    SortByTime(_alphas);
}

Color Gradient::Evaluate(float t) const {
    Color c = Interpolate(_colors, t, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Replaces the alpha interpolated from the colour keys, so only the alpha keys count.
    c.a = Interpolate(_alphas, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

void Gradient::VisitFields(FieldVisitor& v) {
    v("colorKeys", _colors);
    v("alphaKeys", _alphas);
    // A visitor that writes the lists may leave them in any order.
    SortByTime(_colors);
    SortByTime(_alphas);
}

LifetimeCurve LifetimeCurve::Linear(float start, float end) {
    LifetimeCurve c;
    c.SetKeys({{0, start}, {1, end}});
    return c;
}

void LifetimeCurve::SetKeys(std::vector<LifetimeCurveKey> keys) {
    _keys = std::move(keys);
    SortByTime(_keys);
}

float LifetimeCurve::Evaluate(float t) const {
    return Interpolate(_keys, t, 1.0f, [](const LifetimeCurveKey& k) { return k.value; });
}

void LifetimeCurve::VisitFields(FieldVisitor& v) {
    v("keys", _keys);
    SortByTime(_keys);
}

}  // namespace platform

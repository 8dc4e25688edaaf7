#pragma once
// Gradient and LifetimeCurve: values over a normalised time 0..1, for particle colour and size over
// lifetime and trail colour and width. Both interpolate linearly between keys and hold the end
// keys' values outside them; keys are kept sorted by time. An empty gradient is white, an empty
// curve is 1.
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;

struct GradientColorKey {
    Color color = Color::white();
    float time = 0;
    void VisitFields(FieldVisitor& visitor);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    void VisitFields(FieldVisitor& visitor);
};

class Gradient {
public:
    Gradient() = default;
    // A two-key gradient from `start` to `end`, colour and alpha.
    static Gradient Between(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphas; }
    Color Evaluate(float time) const;
    void VisitFields(FieldVisitor& visitor);

private:
    std::vector<GradientColorKey> _colors;
    std::vector<GradientAlphaKey> _alphas;
};

struct LifetimeCurveKey {
    float time = 0;
    float value = 1;
    void VisitFields(FieldVisitor& visitor);
};

class LifetimeCurve {
public:
    LifetimeCurve() = default;
    static LifetimeCurve Constant(float value) { return Linear(value, value); }
    static LifetimeCurve Linear(float start, float end);

    void SetKeys(std::vector<LifetimeCurveKey> keys);
    const std::vector<LifetimeCurveKey>& keys() const { return _keys; }
    float Evaluate(float time) const;
    void VisitFields(FieldVisitor& visitor);

private:
    std::vector<LifetimeCurveKey> _keys;
};

}  // namespace platform

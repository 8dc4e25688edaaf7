#pragma once
// Light: the scene's sun. The renderer lights with one directional light: RenderSettings::sun()
// when set and drawable, otherwise the first enabled Light on an active object (creation order).
// It shines along its object's forward axis.
//
// - intensity scales colour; indirectMultiplier scales the light's bounce, a tenth of its
//   direct light added to the ambient term of lit surfaces (there is no baked lighting).
// - shadows: None, Hard (one shadow-map tap) or Soft (3x3 filtered); shadowStrength 0..1 is how
//   much of the light a shadow takes away (see RenderSettings for the subtractive colour).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;

enum class LightType { Directional };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
public:
    Light();
    ~Light() override;

    // The light the renderer uses this frame, or null.
    static Light* sun();

    LightType type() const { return _type; }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float intensity() const { return _intensity; }
    void SetIntensity(float value) { _intensity = value < 0 ? 0 : value; }
    float indirectMultiplier() const { return _indirect; }
    void SetIndirectMultiplier(float value) { _indirect = value < 0 ? 0 : value; }
    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows value) { _shadows = value; }
    float shadowStrength() const { return _shadowStrength; }
    // Clamped to 0..1.
    void SetShadowStrength(float value);
    float shadowBias() const { return _shadowBias; }
    void SetShadowBias(float value) { _shadowBias = value; }

    static void VisitFields(Light& light, FieldVisitor& visitor);

private:
    LightType _type = LightType::Directional;
    Color _color = Color::white();
    float _intensity = 1;
    float _indirect = 1;
    LightShadows _shadows = LightShadows::Soft;
    float _shadowStrength = 1;
    float _shadowBias = 0.05f;
};

}  // namespace platform

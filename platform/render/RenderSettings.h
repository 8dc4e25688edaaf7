#pragma once
// RenderSettings: the scene-wide look the lit and unlit shaders read: ambient light, the skybox,
// fog, the subtractive shadow colour and the sun. Reset to these defaults when an engine starts:
// ambient (0.212, 0.227, 0.259) at intensity 1, no skybox, fog off (exponential squared, grey
// (0.5, 0.5, 0.5), density 0.01, linear from 0 to 300), subtractive shadow colour
// (0.42, 0.478, 0.627), no sun set.
//
// - Lit surfaces get ambientLight * ambientIntensity plus the sun's bounce as their indirect light.
// - The skybox is a material; cameras that clear to the skybox clear to its colour ("_Tint" when
//   the material has one, else "_Color"), and to their background colour when there is none.
// - Fog (on lit, unlit, transparent and particle surfaces, by distance along the view):
//   Linear  f = (end - d) / (end - start);  Exponential f = exp(-density d);
//   ExponentialSquared f = exp(-(density d)^2); colour = lerp(fogColor, colour, clamp01(f)).
// - A shadowed point loses shadowStrength of the sun's direct light, but is never darker than
//   its unshadowed colour times lerp(white, subtractiveShadowColor, shadowStrength).
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace platform {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static Color ambientLight() { return s.ambientLight; }
    static void SetAmbientLight(Color color) { s.ambientLight = color; }
    static float ambientIntensity() { return s.ambientIntensity; }
    static void SetAmbientIntensity(float value) { s.ambientIntensity = value < 0 ? 0 : value; }
    static Ref<Material> skybox() { return s.skybox ? s.skybox : Ref<Material>(); }
    static void SetSkybox(Ref<Material> material) { s.skybox = std::move(material); }
    // The skybox's colour, if there is a live skybox.
    static bool TryGetSkyboxColor(Color& color);

    static bool fog() { return s.fog; }
    static void SetFog(bool on) { s.fog = on; }
    static FogMode fogMode() { return s.fogMode; }
    static void SetFogMode(FogMode mode) { s.fogMode = mode; }
    static Color fogColor() { return s.fogColor; }
    static void SetFogColor(Color color) { s.fogColor = color; }
    static float fogDensity() { return s.fogDensity; }
    static void SetFogDensity(float value) { s.fogDensity = value; }
    static float fogStartDistance() { return s.fogStart; }
    static void SetFogStartDistance(float value) { s.fogStart = value; }
    static float fogEndDistance() { return s.fogEnd; }
    static void SetFogEndDistance(float value) { s.fogEnd = value; }

    static Color subtractiveShadowColor() { return s.subtractiveShadowColor; }
    static void SetSubtractiveShadowColor(Color color) { s.subtractiveShadowColor = color; }

    // The light set as the sun (none when unset or destroyed); see Light::sun for the fallback.
    static Light* sun();
    static void SetSun(Light* light) { s.sun = light; }

    static void Reset() { s = State{}; }

private:
    struct State {
        Color ambientLight{0.212f, 0.227f, 0.259f, 1};
        float ambientIntensity = 1;
        Ref<Material> skybox;
        bool fog = false;
        FogMode fogMode = FogMode::ExponentialSquared;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
        float fogDensity = 0.01f;
        float fogStart = 0;
        float fogEnd = 300;
        Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1};
        Ref<Light> sun;
    };
    static State s;
};

// Environment lighting without baking: UpdateEnvironment sets RenderSettings' ambient light to
// the skybox's colour (see RenderSettings::TryGetSkyboxColor); without a skybox it changes
// nothing. Call it after changing the skybox, as a baked pipeline would re-bake its probe.
class DynamicGI {
public:
    static void UpdateEnvironment();
};

}  // namespace platform

/*
 * Picks the light the scene is lit by and implements small global settings around it. Each Light
 * registers in a shared list for its lifetime, and Light::sun() searches that list when
 * RenderSettings offers no active light. UpdateEnvironment copies the skybox colour into the
 * ambient light.
 */
#include "platform/render/Light.h"

#include <stdexcept>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"

namespace platform {

RenderSettings::State RenderSettings::s;

Light::Light() {
    detail::ListOf<Light>().Add(this);
}

Light::~Light() {
    detail::ListOf<Light>().Remove(this);
}

// A chosen sun that is disabled or inactive is passed over, not returned, so the search below
// takes its place. Null means no light qualifies.
Light* Light::sun() {
    if (Light* set = RenderSettings::sun(); set && set->isActiveAndEnabled()) return set;
    for (Light* l : detail::ListOf<Light>().items())
        if (l->isActiveAndEnabled() && l->type() == LightType::Directional) return l;
    return nullptr;
}

void Light::SetShadowStrength(float value) {
    _shadowStrength = value < 0 ? 0 : value > 1 ? 1 : value;
}

// The strings are keys in saved files; renaming one cuts existing files off from the field.
void Light::VisitFields(Light& l, FieldVisitor& v) {
    // Not "type": in scene and template files that key names the component's own type.
    v("lightType", l._type);
    v("color", l._color);
    v("intensity", l._intensity);
    v("indirectMultiplier", l._indirect);
    v("shadows", l._shadows);
    v("shadowStrength", l._shadowStrength);
    v("shadowBias", l._shadowBias);
}

Light* RenderSettings::sun() {
    return s.sun ? s.sun.get() : nullptr;
}

// On false, color is left untouched.
bool RenderSettings::TryGetSkyboxColor(Color& color) {
    Ref<Material> sky = skybox();
    if (!sky) return false;
    color = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : sky->color();
    return true;
}

void DynamicGI::UpdateEnvironment() {
    Color sky;
    // Alpha is forced to 1; without a skybox the ambient light keeps its value.
    if (RenderSettings::TryGetSkyboxColor(sky)) RenderSettings::SetAmbientLight(Color(sky.r, sky.g, sky.b, 1));
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> list{"Low", "Medium", "High"};
    return list;
}

void QualitySettings::SetQualityLevel(int level) {
    // Throws before s_level changes: with three names, level 3 is rejected as outside 0..2.
    if (level < 0 || level >= static_cast<int>(names().size()))
        throw std::out_of_range("Quality level " + std::to_string(level) + " does not exist (0.." +
                                std::to_string(names().size() - 1) + ")");
    s_level = level;
}

}  // namespace platform

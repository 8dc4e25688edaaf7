/*
 * Applies the current colour scheme to the scene's light, environment, shadows and fog, and to the
 * tagged components. There are two ways in: a scheme change repaints everything, and a component
 * that registers later is painted alone. Both end in UpdateSchemeEntity, which reads the scheme
 * from the manager, so nothing is painted until the manager is resolved and holds a scheme.
 */
#include "gameplay/color_schemes/CSColorScheme.h"

#include "app_template/configs/EnvironmentLightSettings.h"
#include "app_template/configs/FogSettings.h"
#include "app_template/configs/LightSettings.h"
#include "app_template/configs/ShadowsSettings.h"
#include "app_template/managers/MColorSchemes.h"
#include "architecture/Managers.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"

using namespace platform;
using Vornek::Tuv_Tamplate::Components::CColorScheme;

namespace Vornek::Tuv_Tamplate::Systems {

CSColorScheme::CSColorScheme() = default;

CSColorScheme::~CSColorScheme() = default;

Task<> CSColorScheme::OnSystemEnable() {
    co_await OnComponentSystem::OnSystemEnable();
    // Started without being awaited, so enabling the system does not wait for the colour scheme
    // manager.
    Follow().Forget();
}

Task<> CSColorScheme::Follow() {
    // Stored before subscribing, because the handler reaches the default settings, the light and
    // Current() through this field.
    _colorSchemes = co_await Managers::ResolveAsync<MColorSchemes>();
    if (!_colorSchemes) co_return;
    _colorSchemes->CurrentScheme
        .Subscribe([this](const Ref<ColorSchemeConfig>& scheme) {
            // A null scheme is ignored, and the scene keeps the look it had.
            if (scheme) ApplyScheme(*scheme);
        })
        .AddTo(LifetimeDisposables);
}

// Null both while the manager is unresolved and while it has no scheme, so callers need one check
// for the two cases. The pointer is borrowed from the manager.
const ColorSchemeConfig* CSColorScheme::Current() const {
    return _colorSchemes ? _colorSchemes->CurrentScheme.Value().get() : nullptr;
}

void CSColorScheme::OnComponentRegistered(CColorScheme& component) {
    // A component that comes before the first scheme is skipped here and left to the pass over
    // AffectedComponents in ApplyScheme.
    if (Current()) UpdateSchemeEntity(component);
}

void CSColorScheme::ApplyScheme(const ColorSchemeConfig& s) {
    Log::Info("Scheme changed: " + s.name());
    const MColorSchemes* m = _colorSchemes.get();
    // Light, environment, shadows and fog each choose on their own, so a scheme may take the
    // default fog and still bring its own light. Without a manager the scheme's own settings are
    // used whatever the flag says.
    ApplySchemeLight(s.UseDefaultLight() && m ? m->DefaultLightSettings() : s.LightSettings());
    ApplySchemeEnvironmentLight(s.UseDefaultEnvironmentLight() && m ? m->DefaultEnvironmentLightSettings()
                                                                    : s.EnvironmentLightSettings());
    ApplySchemeShadows(s.UseDefaultShadows() && m ? m->DefaultShadowsSettings() : s.ShadowsSettings());
    ApplySchemeFog(s.UseDefaultFog() && m ? m->DefaultFogSettings() : s.FogSettings());
    // Comes after the skybox and ambient intensity are set, so that the refreshed environment
    // lighting is based on the new values.
    DynamicGI::UpdateEnvironment();
    // The updates read Current() and not s, so CurrentScheme must already hold this scheme when
    // ApplyScheme runs.
    for (CColorScheme& component : AffectedComponents()) UpdateSchemeEntity(component);
}

void CSColorScheme::ApplySchemeLight(const LightSettings& settings) {
    Light* light = _colorSchemes ? _colorSchemes->DirectionalLight() : nullptr;
    if (!light) return;
    light->transform().SetRotation(Quaternion::Euler(settings.LightAngle));
    light->SetColor(settings.LightColor);
    light->SetIntensity(settings.LightIntensity);
    light->SetIndirectMultiplier(settings.LightIndirectMultiplier);
}

void CSColorScheme::ApplySchemeEnvironmentLight(const EnvironmentLightSettings& settings) {
    RenderSettings::SetSkybox(settings.SkyBoxMaterial);
    RenderSettings::SetAmbientIntensity(settings.AmbientIntensity);
}

void CSColorScheme::ApplySchemeShadows(const ShadowsSettings& settings) {
    // The shadow colour is a global render setting and is applied even without a directional
    // light; strength and type belong to the light and need one.
    RenderSettings::SetSubtractiveShadowColor(settings.ShadowsColor);
    Light* light = _colorSchemes ? _colorSchemes->DirectionalLight() : nullptr;
    if (!light) return;
    light->SetShadowStrength(settings.ShadowsStrength);
    light->SetShadows(settings.ShadowsType);
}

void CSColorScheme::ApplySchemeFog(const FogSettings& settings) {
    // All the values are written whatever the mode, so no fog setting of the previous scheme
    // remains.
    RenderSettings::SetFog(settings.Fog);
    RenderSettings::SetFogColor(settings.FogColor);
    RenderSettings::SetFogDensity(settings.FogDensity);
    RenderSettings::SetFogMode(settings.FogMode);
    RenderSettings::SetFogStartDistance(settings.FogStart);
    RenderSettings::SetFogEndDistance(settings.FogEnd);
}

void CSColorScheme::UpdateSchemeEntity(CColorScheme& component) {
    // The type alone decides: a component of type Image with a text target set as well has only
    // its image coloured.
    switch (component.SchemeType()) {
        case SchemeType::Renderer:
            UpdateRenderer(component);
            return;
        case SchemeType::Image:
            UpdateImage(component);
            return;
        case SchemeType::Text:
            UpdateText(component);
            return;
    }
}

void CSColorScheme::UpdateRenderer(CColorScheme& component) {
    const ColorSchemeConfig* scheme = Current();
    if (!scheme || !component.TargetRenderer()) return;
    for (const RendererColorScheme& entry : scheme->RendererColorSchemes()) {
        // The first entry with an equal id wins and later duplicates are ignored. With no match
        // the renderer keeps its materials.
        if (entry.ID() != component.ID()) continue;
        // Replaces the renderer's material list as a whole, so an entry needs one material per
        // slot, in slot order.
        component.TargetRenderer()->SetSharedMaterials(entry.Materials());
        return;
    }
}

void CSColorScheme::UpdateImage(CColorScheme& component) {
    const ColorSchemeConfig* scheme = Current();
    if (!scheme || !component.TargetImage()) return;
    for (const ImageColorScheme& entry : scheme->ImageColorSchemes()) {
        if (entry.ID() != component.ID()) continue;
        // Only the colour changes; an image whose id is absent from the scheme keeps the colour of
        // the previous one.
        component.TargetImage()->SetColor(entry.Color());
        return;
    }
}

// Follows the same lookup as UpdateImage, over the scheme's separate list of text entries, so an
// id may appear in both lists with different colours.
void CSColorScheme::UpdateText(CColorScheme& component) {
    const ColorSchemeConfig* scheme = Current();
    if (!scheme || !component.TargetText()) return;
    for (const TextColorScheme& entry : scheme->TextColorSchemes()) {
        if (entry.ID() != component.ID()) continue;
        component.TargetText()->SetColor(entry.Color());
        return;
    }
}

}  // namespace Vornek::Tuv_Tamplate::Systems

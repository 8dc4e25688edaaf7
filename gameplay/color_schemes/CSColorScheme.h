#pragma once
// CSColorScheme: applies the colour scheme of the level (MColorSchemes::CurrentScheme), a component
// system over CColorScheme (created automatically). Each published scheme (none is skipped) logs
// "Scheme changed: {0}" (the scheme's name), sets the directional light, the environment, the shadows
// and the fog (each from the captured default when its use-default flag is set, else from the scheme),
// refreshes the environment lighting and recolours every tagged object; an object tagged later gets the
// current scheme when it registers.
//
// UpdateRenderer replaces the target renderer's materials by those of the first renderer entry with
// the tag's id; UpdateImage and UpdateText set the target's colour from the first image or text entry
// with that id (ordinal equality); no entry leaves the object as it is.
//
// Decisions: a tag whose target is missing, and a scheme applied without a directional light, change
// only what they can (nothing is read through a missing target). The system's enabling does not wait for
// the colour-scheme manager (the start-up awaits every system's enabling, and a scene without that
// manager would wait 30 s for it): the wait runs on its own and the handler is subscribed when it ends.
#include "architecture/ecs/OnComponentSystem.h"
#include "gameplay/color_schemes/CColorScheme.h"

class MColorSchemes;
class ColorSchemeConfig;
struct LightSettings;
struct EnvironmentLightSettings;
struct ShadowsSettings;
struct FogSettings;

namespace Vornek::Tuv_Tamplate::Systems {

class CSColorScheme : public Tessaly::Core::OnComponentSystem<Vornek::Tuv_Tamplate::Components::CColorScheme> {
public:
    CSColorScheme();
    ~CSColorScheme() override;

    void ApplyScheme(const ColorSchemeConfig& scheme);
    void ApplySchemeLight(const LightSettings& settings);
    static void ApplySchemeEnvironmentLight(const EnvironmentLightSettings& settings);
    void ApplySchemeShadows(const ShadowsSettings& settings);
    static void ApplySchemeFog(const FogSettings& settings);
    void UpdateSchemeEntity(Vornek::Tuv_Tamplate::Components::CColorScheme& component);
    void UpdateRenderer(Vornek::Tuv_Tamplate::Components::CColorScheme& component);
    void UpdateImage(Vornek::Tuv_Tamplate::Components::CColorScheme& component);
    void UpdateText(Vornek::Tuv_Tamplate::Components::CColorScheme& component);

protected:
    platform::Task<> OnSystemEnable() override;
    void OnComponentRegistered(Vornek::Tuv_Tamplate::Components::CColorScheme& component) override;

private:
    // Awaits the colour-scheme manager and follows its CurrentScheme.
    platform::Task<> Follow();
    const ColorSchemeConfig* Current() const;

    platform::Ref<MColorSchemes> _colorSchemes;
};

}  // namespace Vornek::Tuv_Tamplate::Systems

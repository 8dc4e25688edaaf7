#pragma once
// MColorSchemes: picks the colour scheme of each newly loaded level and publishes it as CurrentScheme
// (the colour-scheme system applies it). Not in M: its users await it. At initialisation it awaits
// MData, MGame and MWorld, captures the scene's own light, shadows, environment and fog as the
// defaults that replace a scheme's settings when its use-default flag is set, and subscribes the
// level-loaded handler, the completed-level counter (every GameEndConditionReached) and the steps.
//
// Picks by ColorSchemesConfig::changeLogic: ChangeWithLevelProgression takes (Level / interval) mod
// count; RandomEveryLevel a random index from the engine's generator; RandomEveryXCompletedLevels a
// random one at the first level load after `interval` completed levels (nothing before the first);
// any other value publishes the current index again. NextScheme and PrevScheme step with wrap-around.
//
// Decisions: a configuration without schemes or with an interval below 1 cannot pick: each pick is
// skipped with the error line "[MColorSchemes] ColorSchemesConfig has no colour schemes" or
// "[MColorSchemes] ColorSchemesConfig.interval is {0}; it must be at least 1"; the counter treats an
// interval below 1 as 1. Without a directional light the light is not captured ("[MColorSchemes] The
// directional light is not stated; its defaults are those of a new scheme").
#include "app_template/configs/ColorSchemesConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/Manager.h"
#include "platform/render/Light.h"
#include "platform/rx/ReactiveCommand.h"
#include "platform/rx/ReactiveProperty.h"

namespace Vornek::Quillmore::AppManagers {
class MWorld;
}

class MColorSchemes : public Manager<MColorSchemes> {
public:
    platform::Light* DirectionalLight() const { return _directionalLight.get(); }
    const LightSettings& DefaultLightSettings() const { return _defaultLightSettings; }
    const EnvironmentLightSettings& DefaultEnvironmentLightSettings() const { return _defaultEnvironmentLightSettings; }
    const ShadowsSettings& DefaultShadowsSettings() const { return _defaultShadowsSettings; }
    const FogSettings& DefaultFogSettings() const { return _defaultFogSettings; }
    int CurrentSchemeIndex() const { return _currentSchemeIndex; }

    ~MColorSchemes() override;

    // Editor-set.
    platform::Ref<ColorSchemesConfig> _schemesConfig;
    platform::Ref<platform::Light> _directionalLight;

    platform::rx::ReactiveProperty<platform::Ref<ColorSchemeConfig>> CurrentScheme;
    platform::rx::ReactiveCommand<> PrevScheme;
    platform::rx::ReactiveCommand<> NextScheme;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    void CaptureDefaults();
    void OnLevelLoaded(bool loaded);
    void CountCompletedLevel();
    void Step(int by);
    void Publish(int index);
    // The number of schemes, or 0 after the error line.
    int SchemeCount() const;

    int _currentSchemeIndex = 0;
    int _completedLevelInterval = 0;
    bool _updateSchemeOnProgress = false;
    platform::Ref<MData> _data;
    platform::Ref<MGame> _game;
    platform::Ref<Vornek::Quillmore::AppManagers::MWorld> _world;
    LightSettings _defaultLightSettings;
    EnvironmentLightSettings _defaultEnvironmentLightSettings;
    ShadowsSettings _defaultShadowsSettings;
    FogSettings _defaultFogSettings;
};

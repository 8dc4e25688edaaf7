/*
 * Chooses an index into the configured schemes and publishes the scheme at it. Level loads,
 * completed levels and the step commands arrive as subscriptions that last as long as the manager.
 * The load handler and the stepping both check the scheme count first and then go through Publish,
 * which keeps index and scheme in step. Completed levels only raise a flag; the next level load
 * consumes it.
 */
#include "app_template/managers/MColorSchemes.h"

#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/text/Format.h"

using namespace platform;

// Defined here, where MWorld is a complete type; the header only forward-declares it.
MColorSchemes::~MColorSchemes() = default;

Task<> MColorSchemes::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<Vornek::Quillmore::AppManagers::MWorld>();
    // Must precede the subscriptions: once a scheme is published and applied, the scene no longer
    // shows its own settings.
    CaptureDefaults();
    _world->LevelLoaded.Subscribe([this](bool loaded) { OnLevelLoaded(loaded); }).AddTo(LifetimeDisposables);
    _game->GameEndConditionReached.Subscribe([this](bool) { CountCompletedLevel(); }).AddTo(LifetimeDisposables);
    NextScheme.Subscribe([this] { Step(1); }).AddTo(LifetimeDisposables);
    PrevScheme.Subscribe([this] { Step(-1); }).AddTo(LifetimeDisposables);
}

void MColorSchemes::CaptureDefaults() {
    if (_directionalLight) {
        _defaultLightSettings.LightAngle = _directionalLight->transform().rotation().eulerAngles();
        _defaultLightSettings.LightColor = _directionalLight->color();
        _defaultLightSettings.LightIntensity = _directionalLight->intensity();
        _defaultLightSettings.LightIndirectMultiplier = _directionalLight->indirectMultiplier();
        _defaultShadowsSettings.ShadowsStrength = _directionalLight->shadowStrength();
        _defaultShadowsSettings.ShadowsType = _directionalLight->shadows();
    } else {
        Log::Error("[MColorSchemes] The directional light is not stated; its defaults are those of a new scheme");
    }
    // These values come from the global render settings, so they are captured even without a
    // directional light.
    _defaultShadowsSettings.ShadowsColor = RenderSettings::subtractiveShadowColor();
    _defaultEnvironmentLightSettings.SkyBoxMaterial = RenderSettings::skybox();
    _defaultEnvironmentLightSettings.AmbientIntensity = RenderSettings::ambientIntensity();
    _defaultFogSettings.Fog = RenderSettings::fog();
    _defaultFogSettings.FogColor = RenderSettings::fogColor();
    _defaultFogSettings.FogDensity = RenderSettings::fogDensity();
    _defaultFogSettings.FogMode = RenderSettings::fogMode();
    _defaultFogSettings.FogStart = RenderSettings::fogStartDistance();
    _defaultFogSettings.FogEnd = RenderSettings::fogEndDistance();
}

int MColorSchemes::SchemeCount() const {
    const int count = _schemesConfig ? static_cast<int>(_schemesConfig->ColorSchemes().size()) : 0;
    if (count == 0) Log::Error("[MColorSchemes] ColorSchemesConfig has no colour schemes");
    return count;
}

void MColorSchemes::Publish(int index) {
    // Callers pass an index from 0 to count - 1, after SchemeCount has shown that the
    // configuration exists and is not empty. The index is stored first, so a subscriber to
    // CurrentScheme already reads the new one.
    _currentSchemeIndex = index;
    CurrentScheme.SetValue(_schemesConfig->ColorSchemes()[static_cast<size_t>(index)]);
}

void MColorSchemes::OnLevelLoaded(bool loaded) {
    if (!loaded) return;
    const int count = SchemeCount();
    if (count == 0) return;
    switch (_schemesConfig->changeLogic) {
        case ColorSchemeChangeLogic::ChangeWithLevelProgression: {
            const int interval = _schemesConfig->interval;
            if (interval < 1) {
                Log::Error(text::Format("[MColorSchemes] ColorSchemesConfig.interval is {0}; it must be at least 1",
                                        interval));
                return;
            }
            const int step = _data->Level.Value() / interval;
            // The double modulo keeps a negative step in range. Level 7 with interval 2 and 3
            // schemes gives step 3 and index 0; a step of -2 gives index 1.
            Publish(((step % count) + count) % count);
            return;
        }
        case ColorSchemeChangeLogic::RandomEveryXCompletedLevels:
            if (!_updateSchemeOnProgress) return;
            // The counter restarts from 0, so completions beyond the interval are not carried over
            // to the next pick.
            _completedLevelInterval = 0;
            _updateSchemeOnProgress = false;
            [[fallthrough]];
        case ColorSchemeChangeLogic::RandomEveryLevel:
            // The current index is not excluded, so the same scheme can come up twice running.
            Publish(Random::Range(0, count));
            return;
    }
    // The index is capped in case the list is now shorter than when it was chosen.
    Publish(std::min(_currentSchemeIndex, count - 1));
}

void MColorSchemes::CountCompletedLevel() {
    ++_completedLevelInterval;
    const int interval = _schemesConfig ? std::max(_schemesConfig->interval, 1) : 1;
    // With interval 3 the third completion sets the flag, which then stays set until a level load
    // under the completed-levels rule clears it.
    if (_completedLevelInterval >= interval) _updateSchemeOnProgress = true;
}

void MColorSchemes::Step(int by) {
    const int count = SchemeCount();
    if (count == 0) return;
    // Adding count before the second modulo handles stepping back from the first scheme: with 4
    // schemes, index 0 and -1 give 3.
    Publish(((_currentSchemeIndex + by) % count + count) % count);
}

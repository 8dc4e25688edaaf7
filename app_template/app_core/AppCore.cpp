/*
 * Drives application start-up as one detached coroutine, begun by the publisher SDK's ready
 * callback. Managers are registered and copied into M before the persisted settings are bound, the
 * systems initialised and the first level loaded, since each of these stages relies on the ones
 * before it. The outcome is published through two static flags that AppLoader waits on, one for
 * success and one for failure. An early stop goes through StopStartUp, which logs the reason and
 * raises the failure flag, so the loader is released either way.
 */
#include "app_template/app_core/AppCore.h"

#include <memory>

#include "app_template/app_core/M.h"
#include "app_template/cheats/CheatLogic.h"
#include "app_template/cheats/CheatsScreen.h"
#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/TopPanel.h"
#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "architecture/ecs/Systems.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/world/MWorld.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSettings.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;

namespace {

// The property sits behind a pointer so that ResetState can swap in a new one for each engine. A
// reference obtained from AppInitialized before the swap dangles afterwards, so callers should ask
// for it again rather than keep it.
std::unique_ptr<rx::ReactiveProperty<bool>>& InitializedSlot() {
    static std::unique_ptr<rx::ReactiveProperty<bool>> slot = std::make_unique<rx::ReactiveProperty<bool>>(false);
    return slot;
}

std::unique_ptr<rx::ReactiveProperty<bool>>& FailedSlot() {
    static std::unique_ptr<rx::ReactiveProperty<bool>> slot = std::make_unique<rx::ReactiveProperty<bool>>(false);
    return slot;
}

// Empty fields of M that start-up itself reads, by name.
std::string MissingForStartUp() {
    // Returns the first empty field in this order, so if both World and Sound are missing only
    // "MWorld" is reported. An empty string means that start-up may go on.
    if (!M::Game) return "MGame";
    if (!M::World) return "MWorld";
    if (!M::Data) return "MData";
    if (!M::Config) return "MConfig";
    if (!M::Gui) return "MGui";
    if (!M::Vibrations) return "MVibrations";
    if (!M::Sound) return "MSound";
    return {};
}

}  // namespace

rx::ReactiveProperty<bool>& AppCore::AppInitialized() {
    return *InitializedSlot();
}

rx::ReactiveProperty<bool>& AppCore::StartUpFailed() {
    return *FailedSlot();
}

// Replacing the objects, rather than setting them to false, also leaves behind whatever was
// subscribed to the previous engine's flags.
void AppCore::ResetState() {
    InitializedSlot() = std::make_unique<rx::ReactiveProperty<bool>>(false);
    FailedSlot() = std::make_unique<rx::ReactiveProperty<bool>>(false);
}

void AppCore::OnCreate() {
    sceneObject()->SetPersistent(true);
    if (!customSDKInitializer) {
        StopStartUp("customSDKInitializer is not stated");
        return;
    }
    // The SDK keeps this handler for good, so it holds a Ref and tests it when it runs. A bare
    // this could point to a destroyed component by the time the SDK reports readiness.
    customSDKInitializer->Initialize([self = Ref<AppCore>(this)] {
        if (self) self->InitializeGame();
    });
}

void AppCore::OnDisable() {
    _lifetimeDisposables.Clear();
}

void AppCore::StopStartUp(const std::string& reason) {
    Log::Error("[AppCore] Start-up stopped: " + reason);
    StartUpFailed().SetValue(true);
}

void AppCore::SetAppParameters() {
    Application::SetTargetFrameRate(60);
    // Development builds leave the multi-touch setting as it is.
    if (!Application::isDevelopmentBuild()) Application::SetMultiTouchEnabled(false);
}

void AppCore::InitializeGame() {
    InitializeGameFlow().Forget();
}

// Runs detached, so no caller sees its result: failures have to end in StopStartUp, or the loader
// would wait forever.
Task<> AppCore::InitializeGameFlow() {
    try {
        SetAppParameters();
        co_await Managers::AllManagersRegistration();
        co_await PopulateManagers();
        // Must come before SetupManagersRules and the level load, which dereference these fields
        // without testing them.
        if (const std::string missing = MissingForStartUp(); !missing.empty()) {
            StopStartUp("the " + missing + " manager is not available");
            co_return;
        }
        SetupManagersRules();
        co_await Tessaly::Core::Systems::AllSystemsInitialization();
        DynamicGI::UpdateEnvironment();
        // A duration of zero covers the screen at once, so the level is not seen while it is being
        // built.
        M::Gui->FadeIn.Execute({0.0f, {}});
        co_await M::World->LoadLevel(M::Data->CurrentRegion(), M::Data->CurrentRegionLevel());
        // The awaited load hands back no result here, so success is read from LevelLoaded.
        if (!M::World->LevelLoaded.Value()) {
            StopStartUp("the level Levels/" +
                        M::World->GetLevel(M::Data->CurrentRegion(), M::Data->CurrentRegionLevel()) +
                        " could not be loaded");
            co_return;
        }
        M::Gui->FadeOut.Execute({0.5f, {}});
        M::Gui->TryGetOrCreate<TopPanel>(DisplayMode::Persistent);
        M::Gui->TryGetOrCreate<LobbyScreen>(DisplayMode::Screen);
        if (Application::isDevelopmentBuild()) {
            if (!console::DebugConsole::Instance())
                Log::Warning("[AppCore] The debug console is not running in this development build");
            // Not awaited: start-up does not depend on the cheats, and the panel below may be
            // created before the cheat tree has been built.
            CheatLogic::Instance().Init().Forget();
            M::Gui->TryGetOrCreate<CheatsScreen>(DisplayMode::Persistent);
        }
        // Kept last because the loader begins to fade and then destroys itself on this signal; by
        // now the level, the top panel and the lobby are in place.
        AppInitialized().SetValue(true);
    } catch (const OperationCanceled&) {
        // Cancellation is caught ahead of std::exception and passed on, so it is not reported as a
        // failed start-up.
        throw;
    } catch (const std::exception& error) {
        StopStartUp(error.what());
    }
}

// Has to follow AllManagersRegistration. The awaits run one at a time, so a manager that is slow
// to resolve holds up those listed after it.
Task<> AppCore::PopulateManagers() {
    M::Game = co_await Managers::ResolveAsync<MGame>();
    M::World = co_await Managers::ResolveAsync<Vornek::Quillmore::AppManagers::MWorld>();
    M::Data = co_await Managers::ResolveAsync<MData>();
    M::Config = co_await Managers::ResolveAsync<MConfig>();
    M::Gui = co_await Managers::ResolveAsync<MGui>();
    M::Vibrations = co_await Managers::ResolveAsync<MVibrations>();
    M::RateUs = co_await Managers::ResolveAsync<MRateUs>();
    M::Pool = co_await Managers::ResolveAsync<MPool>();
    M::Sound = co_await Managers::ResolveAsync<MSound>();
    M::Camera = co_await Managers::ResolveAsync<MCamera>();
    M::Tools = co_await Managers::ResolveAsync<MTools>();
    M::Arrows = co_await Managers::ResolveAsync<MArrows>();
    M::Advertising = co_await Managers::ResolveAsync<MAdvertising>();
    M::Analytics = co_await Managers::ResolveAsync<MAnalytics>();
}

// Values flow one way, from the persisted data to the managers. The lambdas look the managers up
// in M at each change, so they must not fire once M has been cleared; OnDisable ends the
// subscriptions.
void AppCore::SetupManagersRules() {
    M::Data->VibrationEnabled.Subscribe([](bool enabled) { M::Vibrations->VibrationsEnabled.SetValue(enabled); })
        .AddTo(_lifetimeDisposables);
    // One stored switch drives both effects and music.
    M::Data->SoundEnabled
        .Subscribe([](bool enabled) {
            M::Sound->SoundEnabled.SetValue(enabled);
            M::Sound->MusicEnabled.SetValue(enabled);
        })
        .AddTo(_lifetimeDisposables);
}

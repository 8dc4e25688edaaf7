#pragma once
// AppCore: the application core in the scene "GameProd". At creation it makes its object survive
// scene loads and starts the publisher SDK (customSDKInitializer) with InitializeGame as the action
// the SDK runs once it reports that it is ready. InitializeGame, in order: the app parameters (frame
// rate 60; multi-touch off outside development builds), every catalogued manager registered, the
// static registry M filled (PopulateManagers: Game, World, Data, Config, Gui, Vibrations, RateUs, Pool,
// Sound, Camera, Tools, Arrows, Advertising, Analytics, one await after another), the persisted sound
// and vibration switches bound (SetupManagersRules), every system initialised, the environment
// lighting recomputed, the screen covered at once, the level of the stored region and region level
// loaded, the cover faded out over 0.5 s, the top panel (Persistent) and the lobby (Screen) shown; in
// development builds the debug console checked, the cheat logic initialised and the cheats panel
// shown (Persistent); last AppInitialized set.
//
// Decisions:
// - AppInitialized and StartUpFailed belong to the running engine: they are made anew, false, when
//   an engine starts up.
// - A start-up that cannot finish does not leave the loader up without a word: an error inside
//   InitializeGame is logged as "[AppCore] Start-up stopped: <reason>", StartUpFailed turns true and
//   nothing more runs (the loader then shows that loading failed). The managers that start-up itself
//   needs (Game, World, Data, Config, Gui, Vibrations, Sound) are checked once M is filled: one that
//   never registered stops start-up with "[AppCore] Start-up stopped: the <name> manager is not
//   available"; the others may stay empty, as their readers come later. A first level that cannot
//   be loaded (its error already logged) stops start-up with "[AppCore] Start-up stopped: the level
//   Levels/<name> could not be loaded": the lobby has nothing to stand on without it.
// - Without its SDK initializer the core logs "[AppCore] Start-up stopped: customSDKInitializer is not
//   stated" and sets StartUpFailed.
#include <string>

#include "app_template/app_core/CustomSDKInitializer.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

class AppCore : public platform::Behaviour {
public:
    // Set true once, as the last step of start-up; never set back.
    static platform::rx::ReactiveProperty<bool>& AppInitialized();
    // Set true when start-up has stopped with an error.
    static platform::rx::ReactiveProperty<bool>& StartUpFailed();
    // Makes both properties anew (the engine start-up hook).
    static void ResetState();

    // Starts the start-up sequence, detached.
    void InitializeGame();
    platform::Task<> PopulateManagers();
    void SetupManagersRules();
    static void SetAppParameters();

    platform::Ref<Vornek::Quillmore::AppCore::CustomSDKInitializer> customSDKInitializer;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    platform::Task<> InitializeGameFlow();
    // Logs the reason and marks the start-up failed.
    static void StopStartUp(const std::string& reason);

    platform::rx::CompositeDisposable _lifetimeDisposables;
};

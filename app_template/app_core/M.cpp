/*
 * Provides the storage for the static manager references and the one function that empties them.
 * AppCore::PopulateManagers assigns them during start-up, and the engine hooks in AppCoreTypes.cpp
 * call Clear at both ends of an engine's life.
 */
#include "app_template/app_core/M.h"

#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/world/MWorld.h"
#include "ui_kit/gui/MGui.h"

using platform::Ref;

Ref<MGame> M::Game;
Ref<Vornek::Quillmore::AppManagers::MWorld> M::World;
Ref<MData> M::Data;
Ref<MConfig> M::Config;
Ref<MSound> M::Sound;
Ref<MVibrations> M::Vibrations;
Ref<MRateUs> M::RateUs;
Ref<MPool> M::Pool;
Ref<MGui> M::Gui;
Ref<MCamera> M::Camera;
Ref<MTools> M::Tools;
Ref<MArrows> M::Arrows;
Ref<MAnalytics> M::Analytics;
Ref<MAdvertising> M::Advertising;

// The list is kept by hand: a new manager needs a declaration, a definition above, a line here and
// an assignment in PopulateManagers. A field left out here would carry a reference from one engine
// into the next.
void M::Clear() {
    Game = platform::none;
    World = platform::none;
    Data = platform::none;
    Config = platform::none;
    Sound = platform::none;
    Vibrations = platform::none;
    RateUs = platform::none;
    Pool = platform::none;
    Gui = platform::none;
    Camera = platform::none;
    Tools = platform::none;
    Arrows = platform::none;
    Analytics = platform::none;
    Advertising = platform::none;
}

#pragma once
// M: the static registry of the application managers, filled once by AppCore::PopulateManagers during
// start-up, so that later code reaches the managers without awaiting them. MInput and MColorSchemes
// have no field: their users await them through Managers::ResolveAsync.
//
// Decisions: the fields belong to the running engine: they are emptied when an engine starts up and
// when it shuts down (the app core's module hooks), so a field never outlives the manager's engine and
// a test that starts several engines sees an empty registry in each. A field whose manager did not
// register reads as none; readers that may run before start-up has filled it test it.
#include "platform/core/Object.h"

class MGame;
class MData;
class MConfig;
class MSound;
class MVibrations;
class MRateUs;
class MPool;
class MGui;
class MCamera;
class MTools;
class MArrows;
class MAnalytics;
class MAdvertising;
namespace Vornek::Quillmore::AppManagers {
class MWorld;
}

class M {
public:
    M() = delete;

    static platform::Ref<MGame> Game;
    static platform::Ref<Vornek::Quillmore::AppManagers::MWorld> World;
    static platform::Ref<MData> Data;
    static platform::Ref<MConfig> Config;
    static platform::Ref<MSound> Sound;
    static platform::Ref<MVibrations> Vibrations;
    static platform::Ref<MRateUs> RateUs;
    static platform::Ref<MPool> Pool;
    static platform::Ref<MGui> Gui;
    static platform::Ref<MCamera> Camera;
    static platform::Ref<MTools> Tools;
    static platform::Ref<MArrows> Arrows;
    static platform::Ref<MAnalytics> Analytics;
    static platform::Ref<MAdvertising> Advertising;

    // Empties every field.
    static void Clear();
};

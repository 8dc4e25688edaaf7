// The configuration manager's checks: the five references in order with the closing line and the
// withdrawn registration, and the content checks, which are reported but keep the manager usable.
#include <gtest/gtest.h>

#include <functional>

#include "app_template/managers/MConfig.h"
#include "architecture/Managers.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Enums::Regions;

namespace {

struct MConfigTest : GameTest {
    // An MConfig with the fixture's configurations, changed by `change` before it starts.
    MConfig* StartConfig(const std::function<void(MConfig&)>& change) {
        Ref<SceneObject> object = SceneObject::Create("Config");
        object->SetActive(false);
        auto* c = object->AddComponent<MConfig>();
        c->_coreConfig = configs.core;
        c->_fxConfig = configs.fx;
        c->_cameraSettingsConfig = configs.camera;
        c->_levelsConfig = configs.levels;
        c->_dinoPreferencesConfig = configs.diets;
        c->_dnaConfig = configs.dna;
        c->_iconsConfig = configs.icons;
        if (change) change(*c);
        object->SetActive(true);
        host.Step();
        return c;
    }
};

TEST_F(MConfigTest, MissingReferencesAreReportedInOrderAndWithdrawTheRegistration) {
    struct Case {
        const char* name;
        std::function<void(MConfig&)> change;
        Lines expected;
        bool registered;
    };
    const std::vector<Case> cases = {
        {"complete", {}, {}, true},
        {"only DnaConfig and IconsConfig missing",
         [](MConfig& c) {
             c._dnaConfig = none;
             c._iconsConfig = none;
         },
         {},
         true},
        {"core and levels missing",
         [](MConfig& c) {
             c._coreConfig = none;
             c._levelsConfig = none;
         },
         {"Error: CoreConfig is not stated", "Error: LevelsConfig is not stated",
          "Error: Couldn't initialize due to errors"},
         false},
        {"all five missing",
         [](MConfig& c) {
             c._coreConfig = none;
             c._fxConfig = none;
             c._cameraSettingsConfig = none;
             c._levelsConfig = none;
             c._dinoPreferencesConfig = none;
         },
         {"Error: CoreConfig is not stated", "Error: FXConfig is not stated",
          "Error: CameraSettingsConfig is not stated", "Error: LevelsConfig is not stated",
          "Error: DinoPreferenceConfig is not stated", "Error: Couldn't initialize due to errors"},
         false},
    };
    for (const Case& c : cases) {
        MConfig* manager = StartConfig(c.change);
        EXPECT_EQ(TakeLog(), c.expected) << c.name;
        EXPECT_EQ(static_cast<bool>(Managers::Resolve<MConfig>()), c.registered) << c.name;
        Object::DestroyImmediate(manager->sceneObject().get());
        host.Step();
        TakeLog();
    }
}

TEST_F(MConfigTest, ContentErrorsAreReportedOneLineEachAndKeepTheManagerRegistered) {
    struct Case {
        const char* name;
        std::function<void(Configs&)> change;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"short speed table",
         [](Configs& c) { c.core->_playerSpeed.resize(3); },
         {"Error: CoreConfig._playerSpeed has 3 entries; 27 are needed"}},
        {"no countdown",
         [](Configs& c) { c.core->_secondsForTimer = 0; },
         {"Error: CoreConfig._secondsForTimer is 0; a round's countdown must be longer than 0 s"}},
        {"bar divisor 0",
         [](Configs& c) { c.core->_maxBarIterationInOnePlaySession = 0; },
         {"Error: CoreConfig._maxBarIterationInOnePlaySession is 0; it must be at least 1"}},
        {"short per-form tables",
         [](Configs& c) {
             c.core->_smallEvolutionScales.resize(8);
             c.fx->playerDino_FxDNK_Height.clear();
             c.diets->_listDinoPreference.resize(4);
         },
         {"Error: CoreConfig._smallEvolutionScales has 8 entries; 9 are needed",
          "Error: FXConfig.playerDino_FxDNK_Height has 0 entries; 9 are needed",
          "Error: DinoPreferencesConfig._listDinoPreference has 4 entries; 9 are needed"}},
        {"a region missing from the tables",
         [](Configs& c) {
             c.fx->FenceFXScaleValues.erase(Regions::Green);
             c.levels->Levels.erase(Regions::Sahara);
             c.dna->dnaForEvolution.erase(Regions::Sahara);
         },
         {"Error: FXConfig.FenceFXScaleValues has no entry for the region Green",
          "Error: LevelsConfig.Levels has no entry for the region Sahara",
          "Error: DnaConfig.dnaForEvolution has no entry for the region Sahara"}},
        {"no level anywhere",
         [](Configs& c) {
             for (auto& [region, list] : c.levels->Levels) list.levels.clear();
         },
         {"Error: LevelsConfig.Levels has no level in any region"}},
        {"finish-egg zooms shorter than the longest region",
         [](Configs& c) { c.camera->trackedObjectOffset_ForFinishEgg_ZoomNear.resize(1); },
         {"Error: CameraSettingsConfig.trackedObjectOffset_ForFinishEgg_ZoomNear has 1 entries; 3 are needed"}},
        {"DNA thresholds short or not positive",
         [](Configs& c) {
             c.dna->dnaForEvolution[Regions::Green].dNAs = {100, 0};
             c.dna->dnaForEvolution[Regions::Sahara].dNAs = {50, -5};
         },
         {"Error: DnaConfig.dnaForEvolution[Green].dNAs[1] is 0; it must be at least 1",
          "Error: DnaConfig.dnaForEvolution[Sahara].dNAs has 2 entries; 3 are needed",
          "Error: DnaConfig.dnaForEvolution[Sahara].dNAs[1] is -5; it must be at least 1"}},
    };
    for (const Case& c : cases) {
        configs = Configs::Complete();
        c.change(configs);
        MConfig* manager = StartConfig({});
        EXPECT_EQ(TakeLog(), c.expected) << c.name;
        EXPECT_TRUE(Managers::Resolve<MConfig>()) << c.name;
        Object::DestroyImmediate(manager->sceneObject().get());
        host.Step();
        TakeLog();
    }
}

TEST_F(MConfigTest, HandsOutTheAssetsAndTheCoreConfigsShowUI) {
    MConfig* manager = StartConfig({});
    EXPECT_EQ(manager->Core(), configs.core.get());
    EXPECT_EQ(manager->Levels(), configs.levels.get());
    EXPECT_EQ(manager->DnaConfig(), configs.dna.get());
    configs.core->ShowUI.SetValue(false);
    EXPECT_FALSE(static_cast<IGuiConfig&>(*manager).ShowUI().Value());
}

TEST(LevelsConfigTest, EditingClampsTheIntervalIntoTheRegionTable) {
    auto levels = New<LevelsConfig>();
    levels->Levels[Regions::Green].levels = {"Green_1"};
    levels->Levels[Regions::Sahara].levels = {"Sahara_1"};
    levels->interval = {5, -2};
    levels->OnValidate();
    EXPECT_EQ(levels->interval, Int2(1, 0));
}

}  // namespace

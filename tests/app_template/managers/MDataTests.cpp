// Player data: first-start values and writes, the Cyrillic keys, the region progression with its
// wrap-around, and the repair of stored values that the game could not play.
#include <gtest/gtest.h>

#include <functional>

#include "app_template/app_core/M.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "platform/store/PersistentStore.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Regions = MData::Regions;

namespace {

struct MDataTest : GameTest {
    // Only the configuration manager and the data manager, started on the current store.
    MData* StartData() {
        Ref<SceneObject> object = SceneObject::Create("Data");
        object->SetActive(false);
        auto* c = object->AddComponent<MConfig>();
        c->_coreConfig = configs.core;
        c->_fxConfig = configs.fx;
        c->_cameraSettingsConfig = configs.camera;
        c->_levelsConfig = configs.levels;
        c->_dinoPreferencesConfig = configs.diets;
        c->_dnaConfig = configs.dna;
        auto* d = object->AddComponent<MData>();
        object->SetActive(true);
        host.Step();
        return d;
    }
};

const char* kBoundKeys[] = {"SoundEnabled", "VibrationEnabled", "Level",       "RateUsClicked",
                            "Money",        "DnaBarDinoLvl",    "CollectedDna"};

TEST_F(MDataTest, FirstStartWritesTheBoundDefaultsAndLeavesTheLazyKeysAlone) {
    Build();
    EXPECT_EQ(TakeLog(), Lines{});
    for (const char* key : kBoundKeys) EXPECT_TRUE(PersistentStore::HasKey(key)) << key;
    EXPECT_EQ(PersistentStore::GetInt("SoundEnabled", -1), 1);
    EXPECT_EQ(PersistentStore::GetInt("VibrationEnabled", -1), 1);
    EXPECT_EQ(PersistentStore::GetInt("Level", -1), 0);
    for (auto key : {MData::CurrentRegionKey, MData::CurrentRegionLevelKey, MData::PreviousEggIndexKey,
                     MData::RegionInPreviousRoundKey})
        EXPECT_FALSE(PersistentStore::HasKey(key)) << key;
    EXPECT_TRUE(data->SoundEnabled.Value());
    EXPECT_TRUE(data->VibrationEnabled.Value());
    EXPECT_EQ(data->CurrentRegion(), Regions::Green);
    EXPECT_EQ(data->CurrentRegionLevel(), 0);
    EXPECT_EQ(data->lastRegionsValue, Regions::Sahara);

    data->SetPreviousEggIndex(3);
    EXPECT_EQ(PersistentStore::GetInt(MData::PreviousEggIndexKey, -1), 3);
    data->Money.SetValue(500);
    EXPECT_EQ(PersistentStore::GetInt("Money", -1), 500);
}

TEST_F(MDataTest, OnlyTheKeysWithTheCyrillicEsCount) {
    EXPECT_EQ(MData::CurrentRegionKey, std::string_view("\xD0\xA1urrentRegionKey"));
    EXPECT_EQ(MData::CurrentRegionLevelKey, std::string_view("\xD0\xA1urrentRegionLevelKey"));
    PersistentStore::SetInt("CurrentRegionKey", 1);
    PersistentStore::SetInt("CurrentRegionLevelKey", 2);
    PersistentStore::SetInt(MData::CurrentRegionLevelKey, 1);
    Build();
    EXPECT_EQ(data->CurrentRegion(), Regions::Green);
    EXPECT_EQ(data->CurrentRegionLevel(), 1);
}

// Two levels in Green, three in Sahara (the fixture's level table).
TEST_F(MDataTest, RaisingTheRegionLevelMovesThroughTheRegionsAndWrapsToGreen) {
    struct Case {
        const char* name;
        Regions region;
        int level;
        int raiseTo;
        Regions expectedRegion;
        int expectedLevel;
        int expectedCollectedDna;
    };
    const Case cases[] = {
        {"within Green", Regions::Green, 0, 1, Regions::Green, 1, 250},
        {"past the last level of Green", Regions::Green, 1, 2, Regions::Sahara, 0, 250},
        {"within Sahara", Regions::Sahara, 1, 2, Regions::Sahara, 2, 250},
        {"past the last level of the last region", Regions::Sahara, 2, 3, Regions::Green, 0, 0},
    };
    Build();
    for (const Case& c : cases) {
        PersistentStore::SetInt(MData::CurrentRegionKey, static_cast<int>(c.region));
        data->SetCurrentRegion(c.region);
        data->SetCurrentRegionLevel(c.level);
        data->CollectedDna.SetValue(250);
        data->SetCurrentRegionLevel(c.raiseTo);
        EXPECT_EQ(data->CurrentRegion(), c.expectedRegion) << c.name;
        EXPECT_EQ(data->CurrentRegionLevel(), c.expectedLevel) << c.name;
        EXPECT_EQ(PersistentStore::GetInt(MData::CurrentRegionKey, -1), static_cast<int>(c.expectedRegion)) << c.name;
        EXPECT_EQ(PersistentStore::GetInt(MData::CurrentRegionLevelKey, -1), c.expectedLevel) << c.name;
        EXPECT_EQ(data->CollectedDna.Value(), c.expectedCollectedDna) << c.name;
        EXPECT_EQ(PersistentStore::GetInt("CollectedDna", -1), c.expectedCollectedDna) << c.name;
    }
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MDataTest, SettersWriteAsTheirRulesSay) {
    Build();
    data->SetCurrentRegionLevel(1);
    PersistentStore::DeleteKey(MData::CurrentRegionLevelKey);
    data->SetCurrentRegionLevel(1);
    EXPECT_FALSE(PersistentStore::HasKey(MData::CurrentRegionLevelKey)) << "an unchanged level writes nothing";

    data->SetPreviousEggIndex(2);
    PersistentStore::DeleteKey(MData::PreviousEggIndexKey);
    data->SetPreviousEggIndex(2);
    EXPECT_EQ(PersistentStore::GetInt(MData::PreviousEggIndexKey, -1), 2) << "the egg index is written again";

    data->SetRegionInPreviousRound(Regions::Sahara);
    EXPECT_EQ(PersistentStore::GetInt(MData::RegionInPreviousRoundKey, -1), 1);

    DataManager<>::ResetData();
    EXPECT_FALSE(PersistentStore::HasKey("Money"));
    EXPECT_EQ(data->CurrentRegionLevel(), 1) << "the caches keep their values until the process restarts";
}

TEST_F(MDataTest, StoredValuesTheGameCannotPlayAreRepairedWithALineEach) {
    struct Case {
        const char* name;
        std::function<void()> store;
        Lines expected;
        Regions region;
        int level;
    };
    const std::vector<Case> cases = {
        {"a region that does not exist",
         [] {
             PersistentStore::SetInt(MData::CurrentRegionKey, 7);
             PersistentStore::SetInt(MData::CurrentRegionLevelKey, 1);
         },
         {"Error: [MData] The stored region 7 has no levels; play goes on in Green, level 0"},
         Regions::Green,
         0},
        {"the level past the region's levels",
         [] {
             PersistentStore::SetInt(MData::CurrentRegionKey, 1);
             PersistentStore::SetInt(MData::CurrentRegionLevelKey, 9);
         },
         {"Error: [MData] The stored level 9 is outside the 3 levels of Sahara; play goes on at level 0"},
         Regions::Sahara,
         0},
        {"a negative level",
         [] { PersistentStore::SetInt(MData::CurrentRegionLevelKey, -3); },
         {"Error: [MData] The stored level -3 is outside the 2 levels of Green; play goes on at level 0"},
         Regions::Green,
         0},
        {"lobby and egg values out of range",
         [] {
             PersistentStore::SetInt(MData::RegionInPreviousRoundKey, -9);
             PersistentStore::SetInt("DnaBarDinoLvl", 12);
             PersistentStore::SetInt(MData::PreviousEggIndexKey, 40);
             PersistentStore::SetInt("Level", -4);
             PersistentStore::SetInt("CollectedDna", -50);
         },
         {"Error: [MData] The stored RegionInPreviousRoundKey -9 is out of range; it is now 0",
          "Error: [MData] The stored DnaBarDinoLvl 12 is out of range; it is now 0",
          "Error: [MData] The stored PreviousEggIndexKey 40 is out of range; it is now 0",
          "Error: [MData] The stored Level -4 is out of range; it is now 0",
          "Error: [MData] The stored CollectedDna -50 is out of range; it is now 0"},
         Regions::Green,
         0},
        {"values of the wrong type read as the defaults",
         [] {
             PersistentStore::SetString("Level", "twelve");
             PersistentStore::SetFloat(MData::CurrentRegionKey, 1.5f);
             PersistentStore::SetString(MData::CurrentRegionLevelKey, "\xff\xfe garbage");
         },
         {},
         Regions::Green,
         0},
    };
    for (const Case& c : cases) {
        PersistentStore::DeleteAll();
        c.store();
        MData* repaired = StartData();
        EXPECT_EQ(TakeLog(), c.expected) << c.name;
        EXPECT_EQ(repaired->CurrentRegion(), c.region) << c.name;
        EXPECT_EQ(repaired->CurrentRegionLevel(), c.level) << c.name;
        EXPECT_EQ(PersistentStore::GetInt(MData::CurrentRegionLevelKey, 0), c.level) << c.name;
        EXPECT_GE(repaired->Level.Value(), 0) << c.name;
        EXPECT_GE(repaired->CollectedDna.Value(), 0) << c.name;
        EXPECT_EQ(repaired->DnaBarDinoLvl.Value(), 0) << c.name;
        Object::DestroyImmediate(repaired->sceneObject().get());
        host.Step();
        TakeLog();
    }
}

}  // namespace

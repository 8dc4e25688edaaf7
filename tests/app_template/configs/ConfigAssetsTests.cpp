// The shipped configuration assets and the game scene: everything loads, the configuration manager
// finds nothing to report, and the tables cover every form, region and region level.
#include <gtest/gtest.h>

#include "app_template/configs/ColorSchemesConfig.h"
#include "app_template/managers/MConfig.h"
#include "architecture/Managers.h"
#include "gameplay/GameplayTypes.h"
#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/TestHost.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using Vornek::Quillmore::Enums::Regions;

namespace {

// These tests load the shipped assets through Resources into a real MConfig and the real game
// scene through SceneManager, then read the result back through the manager lookup and the host's
// captured log. Each test builds its own fixture, so the host and its log start afresh. The table
// sizes are written out as numbers, so adding a form, region or region level to the assets means
// changing the numbers here as well.
struct ShippedContentTest : ::testing::Test {
    // Members initialise in declaration order, so the gameplay types are registered before the
    // host is constructed. The comma expression only turns the void call into an initialiser.
    bool registered = (RegisterGameplayTypes(), true);
    platform::testing::TestHost host;

    std::vector<std::string> Lines(LogType type) { return host.log().Texts(type); }
};

TEST_F(ShippedContentTest, TheConfigurationAssetsLoadWithoutAnyReport) {
    Ref<SceneObject> object = SceneObject::Create("Config");
    // The object stays inactive until every config field is assigned, so MConfig is activated with
    // the full set in place.
    object->SetActive(false);
    auto* config = object->AddComponent<MConfig>();
    config->_coreConfig = Resources::Load<CoreConfig>("Configs/CoreConfig");
    config->_fxConfig = Resources::Load<FXConfig>("Configs/FXConfig");
    config->_cameraSettingsConfig = Resources::Load<CameraSettingsConfig>("Configs/CameraSettingsConfig");
    config->_levelsConfig = Resources::Load<LevelsConfig>("Configs/LevelsConfig");
    config->_dinoPreferencesConfig = Resources::Load<DinoPreferencesConfig>("Configs/DinoPreferencesConfig");
    config->_dnaConfig = Resources::Load<Quillmore::Configs::DnaConfig>("Configs/DnaConfig");
    config->_iconsConfig = Resources::Load<Quillmore::Configs::IconsConfig>("Configs/IconsConfig");
    object->SetActive(true);
    host.Step();
    // Comparing against an empty list instead of counting makes a failure print the reported
    // texts.
    EXPECT_EQ(Lines(LogType::Error), std::vector<std::string>{});
    EXPECT_EQ(Lines(LogType::Warning), std::vector<std::string>{});
    ASSERT_TRUE(Managers::Resolve<MConfig>());

    const CoreConfig& core = *config->Core();
    EXPECT_EQ(core.SecondsForTimer(), 60.0f);
    // Three speeds for each of the nine forms, indexed form * 3 + sub-step: form 1 uses 3 to 5 and
    // form 8 uses 24 to 26.
    EXPECT_EQ(core.PlayerSpeed().size(), 27u);
    EXPECT_EQ(core.PlayerSpeedRunAnimationLimit().size(), 9u);
    EXPECT_EQ(core.DistanceForFoodOutline().size(), 9u);
    EXPECT_EQ(core.SmallEvolutionScales().size(), 9u);
    EXPECT_TRUE(core.GrayMat());
    EXPECT_EQ(config->DinoPreferencesConfig()->ListDinoPreference().size(), 9u);
    EXPECT_EQ(config->CameraSettingsConfig()->camerasPoint3_FollowOffset.size(), 9u);
    for (Regions region : {Regions::Green, Regions::Sahara}) {
        const auto& levels = config->Levels()->Levels.at(region).levels;
        EXPECT_EQ(levels.size(), 5u);
        // A need for each region level and for each of the lobby bar's steps 0 to 7.
        EXPECT_EQ(config->DnaConfig()->dnaForEvolution.at(region).dNAs.size(), 8u);
        EXPECT_EQ(config->FXConfig()->FenceFXScaleValues.at(region).fenceFxScales.size(), 8u);
    }
    EXPECT_EQ(config->Levels()->Levels.at(Regions::Sahara).levels.front(), "Sahara_1");
    // One offset per region level, so this size has to follow the five levels checked above.
    EXPECT_EQ(config->CameraSettingsConfig()->followOffset_ForFinishEgg_ZoomNear.size(), 5u);
    EXPECT_EQ(config->IconsConfig()->_foodSprites.size(), 16u) << "one per kind";
    EXPECT_EQ(config->IconsConfig()->_activeDinoImages.size(), 9u);
    for (auto& sprite : config->IconsConfig()->_disabledDinoImages) EXPECT_TRUE(sprite);

    auto schemes = Resources::Load<ColorSchemesConfig>("Configs/ColorSchemesConfig");
    // A failed load must stop the test here, because the next lines dereference the result.
    ASSERT_TRUE(schemes);
    EXPECT_EQ(schemes->ColorSchemes().size(), 3u);
    for (auto& scheme : schemes->ColorSchemes()) EXPECT_TRUE(scheme);
}

TEST_F(ShippedContentTest, EveryManagerOfTheGameSceneRegisters) {
    ASSERT_TRUE(SceneManager::LoadScene("GameProd"));
    host.StepFrames(3);
    // Only errors containing one of these fragments fail the test, and the full text of the error
    // is printed with the failure.
    for (const char* line : {"is not stated", "Couldn't initialize", "SpawnPool not stated"})
        for (const std::string& error : Lines(LogType::Error)) EXPECT_EQ(error.find(line), std::string::npos) << error;
    EXPECT_TRUE(Managers::Resolve<MConfig>());
    EXPECT_TRUE(Managers::Resolve<MGui>());
    std::vector<std::string> unregistered;
    // Collects the name of each cataloged type that does not resolve, so one failing run lists
    // them all instead of stopping at the first.
    for (std::type_index type : ManagersContainer::Instance()->CatalogedManagersTypes())
        if (!ManagersContainer::Instance()->Resolve(type)) unregistered.push_back(TypeRegistry::NameOf(type));
    EXPECT_EQ(unregistered, std::vector<std::string>{});
}

}  // namespace

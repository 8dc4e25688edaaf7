// Colour-scheme picks by mode, the completed-level counter, the steps with wrap-around, the captured
// defaults and a configuration without schemes.
#include <gtest/gtest.h>

#include "app_template/managers/MColorSchemes.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/Managers.h"
#include "gameplay/world/MWorld.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;

namespace {

struct ColorSchemesTest : GameTest {
    MColorSchemes* schemes = nullptr;
    Ref<ColorSchemesConfig> schemesConfig = New<ColorSchemesConfig>();
    Ref<Light> light;

    void StartSchemes(ColorSchemeChangeLogic logic, int interval, int count) {
        schemesConfig->changeLogic = logic;
        schemesConfig->interval = interval;
        for (int i = 0; i < count; ++i) schemesConfig->_colorSchemes.push_back(New<ColorSchemeConfig>());
        Build([this] {
            auto lightObject = SceneObject::Create("Directional Light");
            lightObject->transform().SetRotation(Quaternion::Euler(50, -30, 0));
            light = lightObject->AddComponent<Light>();
            light->SetIntensity(1.3f);
            schemes = managers->AddComponent<MColorSchemes>();
            schemes->_schemesConfig = schemesConfig;
            schemes->_directionalLight = light;
        });
        host.Step();
        ASSERT_TRUE(Managers::Resolve<MColorSchemes>()) << ::testing::PrintToString(TakeLog());
    }
    // The index of the published scheme, -1 for none.
    int Published() const {
        const auto& list = schemesConfig->ColorSchemes();
        for (size_t i = 0; i < list.size(); ++i)
            if (schemes->CurrentScheme.Value() == list[i]) return static_cast<int>(i);
        return -1;
    }
    void LevelLoads() {
        world->LevelLoaded.SetValue(false);
        world->LevelLoaded.SetValue(true);
    }
};

TEST_F(ColorSchemesTest, WithLevelProgressionTheSchemeChangesEveryIntervalLevels) {
    StartSchemes(ColorSchemeChangeLogic::ChangeWithLevelProgression, 3, 4);
    struct Case {
        int level;
        int scheme;
    };
    for (Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{5, 1}, Case{9, 3}, Case{12, 0}, Case{14, 0}}) {
        data->Level.SetValue(c.level);
        LevelLoads();
        EXPECT_EQ(Published(), c.scheme) << "level " << c.level;
    }
}

TEST_F(ColorSchemesTest, AfterXCompletedLevelsTheNextLoadPicksARandomScheme) {
    StartSchemes(ColorSchemeChangeLogic::RandomEveryXCompletedLevels, 2, 3);
    LevelLoads();
    EXPECT_EQ(Published(), -1) << "no scheme before the first pick";
    game->GameEndConditionReached.Execute(true);
    LevelLoads();
    EXPECT_EQ(Published(), -1) << "one completed level of two";
    game->GameEndConditionReached.Execute(false);
    LevelLoads();
    const int picked = Published();
    EXPECT_GE(picked, 0);
    LevelLoads();
    EXPECT_EQ(Published(), picked) << "the counter restarted at 0";
}

TEST_F(ColorSchemesTest, TheStepsWrapRoundTheList) {
    StartSchemes(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1, 3);
    LevelLoads();
    ASSERT_EQ(Published(), 0);
    schemes->PrevScheme.Execute();
    EXPECT_EQ(Published(), 2);
    schemes->NextScheme.Execute();
    EXPECT_EQ(Published(), 0);
    schemes->NextScheme.Execute();
    schemes->NextScheme.Execute();
    schemes->NextScheme.Execute();
    EXPECT_EQ(Published(), 0);
}

TEST_F(ColorSchemesTest, TheScenesOwnLookIsCapturedAsTheDefaults) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogEndDistance(120);
    StartSchemes(ColorSchemeChangeLogic::RandomEveryLevel, 1, 2);
    EXPECT_FLOAT_EQ(schemes->DefaultLightSettings().LightIntensity, 1.3f);
    EXPECT_NEAR(schemes->DefaultLightSettings().LightAngle.x, 50.0f, 1e-3f);
    EXPECT_NEAR(schemes->DefaultLightSettings().LightAngle.y, 330.0f, 1e-3f) << "normalised into 0..360";
    EXPECT_TRUE(schemes->DefaultFogSettings().Fog);
    EXPECT_FLOAT_EQ(schemes->DefaultFogSettings().FogEnd, 120.0f);
    LevelLoads();
    EXPECT_GE(Published(), 0);
}

TEST_F(ColorSchemesTest, WithoutSchemesNothingIsPublishedAndEachPickSaysWhy) {
    StartSchemes(ColorSchemeChangeLogic::RandomEveryLevel, 1, 0);
    TakeLog();
    LevelLoads();
    schemes->NextScheme.Execute();
    EXPECT_EQ(Published(), -1);
    EXPECT_EQ(TakeLog(), (Lines{"Error: [MColorSchemes] ColorSchemesConfig has no colour schemes",
                                "Error: [MColorSchemes] ColorSchemesConfig has no colour schemes"}));
}

TEST(ColorSchemeConfigTest, EditingKeepsTheFogsEndAfterItsStart) {
    auto scheme = New<ColorSchemeConfig>();
    scheme->_fogSettings.FogStart = 500;
    scheme->OnValidate();
    EXPECT_FLOAT_EQ(scheme->FogSettings().FogEnd, 500.01f);
    EXPECT_EQ(scheme->ImageColorSchemes().size(), 1u);
    EXPECT_EQ(scheme->ImageColorSchemes()[0].ID(), "New image id");
}

}  // namespace

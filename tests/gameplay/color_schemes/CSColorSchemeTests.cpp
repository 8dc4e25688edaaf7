// Colour schemes applied: the scheme of the level's number drives the light, the environment, the
// shadows and the fog (the captured defaults where a scheme says so) and the tagged renderers (the first
// entry of an id wins, its materials replace the whole list); a tag registered later gets the current
// scheme.
#include <gtest/gtest.h>

#include "app_template/configs/ColorSchemesConfig.h"
#include "app_template/managers/MColorSchemes.h"
#include "app_template/managers/MData.h"
#include "gameplay/color_schemes/CColorScheme.h"
#include "gameplay/world/MWorld.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Tuv_Tamplate::Components::CColorScheme;

namespace {

// Builds the prefab JSON of one object with a renderer and a scheme tag that targets that same
// renderer through the object's own id. Doubled braces are literal braces to the formatter. The id
// also ends the name, so 100 gives "Tagged100", the name the test looks up.
std::string Tagged(long long id, Vector3 at) {
    return text::Format(R"({{"id": {0}, "name": "Tagged{0}", "parent": 1, "transform": {{"position": [{1}, {2}, {3}]}},
        "components": [{{"type": "Platform.MeshRenderer", "materials": [{{"asset": "Test/Egg0"}}]}},
            {{"type": "Vornek.Tuv_Tamplate.Components.CColorScheme", "_id": "Ground", "_schemeType": "Renderer",
              "_targetRenderer": {{"ref": {0}, "component": "Platform.MeshRenderer"}}}}]}})",
                        id, at.x, at.y, at.z);
}

struct SchemesTest : GameTest {
    MColorSchemes* schemes = nullptr;
    Light* sun = nullptr;
    Ref<Material> mats[4];
    Ref<ColorSchemeConfig> own, defaults;

    SchemesTest() { withSystems = true; }
    void SetUp() override {
        // Loads Egg2 to Egg5. The tagged object starts with Egg0, which is in neither scheme, so
        // finding one of these on it proves that a scheme was applied.
        for (int k = 0; k < 4; ++k) mats[k] = Resources::Load<Material>(text::Format("Test/Egg{0}", k + 2));
        defaults = New<ColorSchemeConfig>();
        defaults->SetName("Defaults");
        // Two entries share the id "Ground" so that the test can tell which one wins. The
        // use-default flags are left as constructed, and the light and fog checks need them to be
        // on.
        defaults->_rendererColorSchemes = {{"Ground", {mats[0]}}, {"Ground", {mats[1]}}};
        own = New<ColorSchemeConfig>();
        own->SetName("Own");
        // All four flags go off together, so the light, environment, shadow and fog values below
        // are used in place of the captured ones.
        own->_useDefaultLight = own->_useDefaultEnvironmentLight = own->_useDefaultShadows = own->_useDefaultFog =
            false;
        own->_lightSettings = {Color(1, 0, 0, 1), Vector3(30, 45, 0), 0.5f, 0.25f};
        own->_environmentLightSettings.AmbientIntensity = 0.7f;
        own->_shadowsSettings = {LightShadows::Hard, Color(0.1f, 0.2f, 0.3f, 1), 0.4f};
        own->_fogSettings = {true, Color(0.9f, 0.8f, 0.7f, 1), FogMode::Linear, 0.02f, 5, 50};
        // Two materials against the renderer's single one, so a replaced list differs from a
        // swapped first slot in length too.
        own->_rendererColorSchemes = {{"Ground", {mats[2], mats[3]}}};

        // This call comes first so that the Green_1 written next, with the tagged object, is the
        // one that stays.
        WriteLevels();
        assets.Write("Resources/Levels/Green_1.prefab.json", LevelTemplate("Green_1", "", Tagged(100, {3, 0, 3})));
        Build([this] {
            auto light = SceneObject::Create("Sun");
            sun = light->AddComponent<Light>();
            // Colour and intensity differ from those of the second scheme, so a restored light
            // cannot be mistaken for one that kept the scheme's values.
            sun->SetColor(Color(1, 1, 0.9f, 1));
            sun->SetIntensity(1.2f);
            schemes = managers->AddComponent<MColorSchemes>();
            schemes->_directionalLight = Ref<Light>(sun);
            schemes->_schemesConfig = New<ColorSchemesConfig>();
            schemes->_schemesConfig->changeLogic = ColorSchemeChangeLogic::ChangeWithLevelProgression;
            // The order matters: the first level gets entry 0, and NextScheme then moves to entry
            // 1.
            schemes->_schemesConfig->_colorSchemes = {defaults, own};
        });
        // Fog is off before the level loads, because this is the state that the return to the
        // first scheme must bring back after the second has turned it on.
        RenderSettings::SetFog(false);
        LoadLevel();
        host.Step();
    }
    // Both look-ups are dereferenced unchecked, so the name must belong to an object in the scene
    // that has a MeshRenderer.
    MeshRenderer& Renderer(const char* name) const { return *SceneObject::Find(name)->GetComponent<MeshRenderer>(); }
};

TEST_F(SchemesTest, TheSchemeOfTheLevelDrivesTheLightTheFogAndTheTaggedParts) {
    EXPECT_EQ(TakeLogWith("Scheme changed"), Lines{"Log: Scheme changed: Defaults"});
    EXPECT_EQ(Renderer("Tagged100").sharedMaterials(), std::vector<Ref<Material>>{mats[0]})
        << "the first entry of an id wins";
    EXPECT_EQ(sun->color(), Color(1, 1, 0.9f, 1));

    // Moves from entry 0 to entry 1; the step after it lets the change reach the light and the
    // renderers before they are read.
    schemes->NextScheme.Execute();
    host.Step();
    EXPECT_EQ(sun->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(sun->intensity(), 0.5f);
    EXPECT_FLOAT_EQ(sun->indirectMultiplier(), 0.25f);
    // Compared by angle, since a rotation that went through Euler angles need not match bit for
    // bit.
    EXPECT_LT(Quaternion::Angle(sun->transform().rotation(), Quaternion::Euler(30, 45, 0)), 0.01f);
    EXPECT_EQ(sun->shadows(), LightShadows::Hard);
    EXPECT_FLOAT_EQ(sun->shadowStrength(), 0.4f);
    EXPECT_EQ(RenderSettings::subtractiveShadowColor(), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.7f);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50);
    EXPECT_EQ(Renderer("Tagged100").sharedMaterials(), (std::vector<Ref<Material>>{mats[2], mats[3]}))
        << "an entry's materials replace the whole list";

    // A tag that registers later gets the current scheme.
    Ref<SceneObject> later = Instantiate(*Resources::Load<Prefab>("Levels/Green_1"));
    host.Step();
    host.Step();
    bool recoloured = false;
    // Searches inside the new copy, because its object has the same name as the one in the loaded
    // level and a look-up by name could return either.
    for (auto* tag : later->GetComponentsInChildren<CColorScheme>())
        recoloured |= tag->TargetRenderer()->sharedMaterials() == std::vector<Ref<Material>>{mats[2], mats[3]};
    EXPECT_TRUE(recoloured);
    // Removes the copy so that "Tagged100" below means the level's own object again; the step
    // after PrevScheme lets the destruction take effect.
    Object::Destroy(later.get());

    // Use-default flags restore what the scene had, and still recolour from the scheme's own lists.
    schemes->PrevScheme.Execute();
    host.Step();
    EXPECT_EQ(sun->color(), Color(1, 1, 0.9f, 1));
    EXPECT_FLOAT_EQ(sun->intensity(), 1.2f);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(Renderer("Tagged100").sharedMaterials(), std::vector<Ref<Material>>{mats[0]});
}

}  // namespace

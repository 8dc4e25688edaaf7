// The eggs: the region egg's look and marker by egg index, its breaking effect, its evolution in the
// lobby (no drift in size, the shake replaced), and the finish egg at full size or growing.
#include <gtest/gtest.h>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "gameplay/eggs/CEgg.h"
#include "gameplay/eggs/CEggForFinish.h"
#include "gameplay/player/CPlayer.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CEgg;
using Vornek::Quillmore::Components::CEggForFinish;

namespace {

struct EggTest : GameTest {
    EggTest() { withSystems = true; }
    void SetUp() override { Start(); }
    CEgg* Egg() const { return Level()->Egg() ? Level()->Egg()->GetComponent<CEgg>() : nullptr; }
    int Marker() const {
        int shown = -1, count = 0;
        for (int k = 0; k < 9; ++k)
            if (Egg()->LevelSprites()[static_cast<size_t>(k)]->activeSelf()) shown = k, ++count;
        return count == 1 ? shown : -count;
    }
    std::string Look() const { return Egg()->EggMeshRenderer()->sharedMaterials()[0]->name(); }
};

TEST_F(EggTest, TheRegionEggWearsTheLookAndMarkerOfTheLastEggIndex) {
    data->SetPreviousEggIndex(3);
    LoadLevel();
    host.Step();
    EXPECT_EQ(Look(), "Egg3");
    EXPECT_EQ(Marker(), 3);
}

TEST_F(EggTest, BreakingLeavesAnEffectThreeTimesTheEggScaleAndLetsThePlayerSpawn) {
    LoadLevel();
    host.Step();
    const Vector3 at = Egg()->EggMeshRenderer()->transform().position();
    StartRound();
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Level()->Egg());
    Transform* effect = nullptr;
    for (Transform* child : pool->SpawnPool()->transform().children())
        if (child->ownerOrNull()->name().rfind("EggBreak", 0) == 0 && child->ownerOrNull()->activeSelf())
            effect = child;
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(Vector3::Distance(effect->position(), at), 0.0f, 1e-4f);
    EXPECT_NEAR(effect->localScale().x, 1.5f * 3, 1e-4f);
}

TEST_F(EggTest, AnEvolutionInTheLobbyTakesTheNewLookAndComesBackToTheSameSize) {
    LoadLevel();
    host.Step();
    Transform& model = Egg()->EggMeshRenderer()->transform();
    const Vector3 rest = Vector3::one();  // the model's scale in the template, before any wobble
    for (int form : {2, 4}) {
        SCOPED_TRACE(form);
        game->PlayerDinoLvlInGame.SetValue(form);
        host.Advance(0.7);  // somewhere in the wobble
        game->TheBarWasUpgrade.Execute();
        host.Advance(0.2);
        EXPECT_EQ(Look(), "Egg" + std::to_string(form));
        EXPECT_EQ(Marker(), form);
        EXPECT_EQ(data->PreviousEggIndex(), form);
        host.Advance(0.25);
        // Back at rest size the moment the regrowth ends, then wobbling again around it.
        EXPECT_NEAR(model.localScale().x, rest.x, 0.05f);
    }
    // Two quick evolutions: the second replaces the first and still starts from the rest size.
    game->TheBarWasUpgrade.Execute();
    host.Advance(0.1);
    game->TheBarWasUpgrade.Execute();
    host.Advance(0.45);
    EXPECT_NEAR(model.localScale().x, rest.x, 0.05f);
}

TEST_F(EggTest, AFinishEggIsFullSizeForALivingPlayerAndGrowsAfterADeath) {
    StartRound();
    data->SetPreviousEggIndex(5);
    Ref<SceneObject> alive = Level()->CreateEggForFinish();
    host.Step();
    EXPECT_NEAR(alive->transform().localScale().x, 1.2f, 1e-5f);
    EXPECT_EQ(alive->GetComponent<CEggForFinish>()->EggMeshRenderer()->sharedMaterials()[0]->name(), "Egg5");
    Player()->IsAlive.SetValue(false);
    Ref<SceneObject> dead = Level()->CreateEggForFinish();
    host.Step();
    EXPECT_LT(dead->transform().localScale().x, 0.1f);
    host.Advance(0.5);
    EXPECT_NEAR(dead->transform().localScale().x, 0.6f, 0.05f);
    host.Advance(0.6);
    EXPECT_NEAR(dead->transform().localScale().x, 1.2f, 1e-4f);
}

}  // namespace

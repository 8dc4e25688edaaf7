// Food: edible a second after the player exists, again after each evolution for the new diet (with
// its DNA counted again), unlisted from the lookup when disabled, and caterpillars that wander in
// their square.
#include <gtest/gtest.h>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "gameplay/food/CFood.h"
#include "gameplay/food/CaterpillarsMove.h"
#include "gameplay/player/CPlayer.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MathPrinters.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CFood;
using Vornek::Quillmore::Food::CaterpillarsMove;

namespace {

struct FoodTest : GameTest {
    FoodTest() { withSystems = true; }
    void SetUp() override {
        Start();
        // Forms 1 and 2 eat Berries and Pineapples (the test diets), neither eats Palms.
        assets.Write("Resources/Levels/Green_1.prefab.json",
                     LevelTemplate("Green_1", "",
                                   FoodObject(100, "Berries", {5, 0, 5}, 10) + ",\n" +
                                       FoodObject(102, "Pineapples", {-5, 0, 5}, 20) + ",\n" +
                                       FoodObject(104, "Palms", {5, 0, -5}, 40)));
    }
    CFood* Food(const std::string& name) const {
        for (CFood* food : Level()->sceneObject()->GetComponentsInChildren<CFood>(true))
            if (food->objectName() == name) return food;
        return nullptr;
    }
    bool Edible(const std::string& name) const {
        CFood* food = Food(name);
        return game->FoodData().count(food->collider) == 1 &&
               food->sceneObject()->layer() == LayerMask::NameToLayer("Food");
    }
};

TEST_F(FoodTest, FoodBecomesEdibleASecondAfterThePlayerExistsAndAgainAfterAnEvolution) {
    LoadLevel();
    host.Advance(2);
    EXPECT_EQ(game->allFoodInLevel.size(), 3u);
    EXPECT_FALSE(Edible("Berries")) << "no player yet";
    StartRound();
    host.Advance(0.9);
    EXPECT_FALSE(Edible("Berries"));
    host.Advance(0.2);
    EXPECT_TRUE(Edible("Berries"));
    EXPECT_TRUE(Edible("Pineapples"));
    EXPECT_FALSE(Edible("Palms"));
    EXPECT_EQ(game->DnaOnLvl.Value(), 30);

    // After the evolution the lookup is emptied and refilled for the new diet; the DNA counts again.
    Level()->PlayerEvolutionStep();
    host.Advance(1.5);
    EXPECT_TRUE(Edible("Berries"));
    EXPECT_TRUE(Edible("Pineapples"));
    EXPECT_FALSE(Edible("Palms"));
    EXPECT_EQ(Food("Palms")->sceneObject()->layer(), LayerMask::NameToLayer("Default"));
    EXPECT_EQ(game->DnaOnLvl.Value(), 60);

    // A disabled food leaves the lookup.
    Food("Berries")->SetEnabled(false);
    EXPECT_EQ(game->FoodData().size(), 1u);
}

TEST_F(FoodTest, FoodThatGoesBeforeThePlayerExistsEndsItsWaitQuietly) {
    LoadLevel();
    host.Step();
    Ref<CFood> palms(Food("Palms"));
    Object::Destroy(palms->sceneObject().get());
    host.Step();
    StartRound();
    host.Advance(1.5);
    EXPECT_FALSE(palms);
    EXPECT_EQ(game->FoodData().size(), 2u);
    EXPECT_EQ(TakeLogWith("Exception"), Lines{});
    EXPECT_EQ(TakeLogWith("Error"), Lines{});
}

TEST_F(FoodTest, ACaterpillarsDestinationsStayInItsSquare) {
    LoadLevel();
    Ref<SceneObject> caterpillar = SceneObject::Create("Caterpillar");
    caterpillar->SetActive(false);
    caterpillar->transform().SetPosition(Vector3(2, 0.25f, -3));
    auto* move = caterpillar->AddComponent<CaterpillarsMove>();
    move->movingOffset = 15;
    // The draws are scripted as fractions of the range: 1 is +movingOffset, 0 is -movingOffset.
    Random::ScriptFloats({1, 0});
    caterpillar->SetActive(true);
    EXPECT_EQ(move->TargetPointForPatrol(), Vector3(17, 0.25f, -18));
    struct Case {
        float x, z;  // the draws
        Vector3 target;
    };
    for (const Case& c : {Case{0, 1, {-13, 0.4f, 12}}, Case{0.5f, 0.25f, {2, 0.4f, -10.5f}}}) {
        Random::ScriptFloats({c.x, c.z});
        caterpillar->transform().SetPosition(Vector3(9, 0.4f, 9));  // it has wandered; its square stays
        move->SetTargetPointPatrol();
        EXPECT_EQ(move->TargetPointForPatrol(), c.target);
    }
    // Without an agent or an animator, resting only flips the flag.
    move->SetIsCaterpillarChill(true);
    EXPECT_TRUE(move->IsCaterpillarChill());
}

}  // namespace

// Danger arrows: a pivot per chaser in index order, freed when its chase ends, none for a chaser beyond
// the pivots, a second start of one chaser ignored, all hidden at time over, placed by the form.
#include <gtest/gtest.h>

#include "app_template/managers/MArrows.h"
#include "app_template/managers/MGame.h"
#include "gameplay/arrows/CArrowPoints.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/player/CPlayer.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CArrowPoints;
using Vornek::Quillmore::Components::CEnemy;

namespace {

struct ArrowsTest : GameTest {
    ArrowsTest() { withSystems = true; }
    void SetUp() override {
        Start();
        std::string enemies;
        for (int i = 0; i < 4; ++i)
            enemies += (i ? ",\n" : "") +
                       EnemyObject(100 + 10 * i, 0, {-9.0f + 6.0f * static_cast<float>(i), 0, 15}, "SuperIdle");
        assets.Write("Resources/Levels/Green_1.prefab.json", LevelTemplate("Green_1", "", enemies));
        StartRound();
        host.Step();
    }
    CArrowPoints& Points() const { return *Player()->GetComponentInChildren<CArrowPoints>(true); }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& pivot : Points().ArrowPivots()) shown.push_back(pivot->sceneObject()->activeSelf());
        return shown;
    }
    Ref<CEnemy> Enemy(int i) const {
        for (CEnemy* enemy : SceneObject::FindObjectsOfType<CEnemy>())
            if (enemy->objectName() == "Enemy" + std::to_string(100 + 10 * i)) return Ref<CEnemy>(enemy);
        return {};
    }
};

TEST_F(ArrowsTest, EachChaserHoldsAFreePivotUntilItsChaseEnds) {
    using Shows = std::vector<bool>;
    EXPECT_EQ(Shown(), (Shows{false, false, false}));
    arrows->EnemyRunToPlayer.Execute(Enemy(0));
    arrows->EnemyRunToPlayer.Execute(Enemy(1));
    EXPECT_EQ(Shown(), (Shows{true, true, false}));
    arrows->EnemyRunToPlayer.Execute(Enemy(1));
    EXPECT_EQ(Shown(), (Shows{true, true, false})) << "a second start of one chaser takes no second pivot";
    arrows->EnemyStopRunToPlayer.Execute(Enemy(0));
    EXPECT_EQ(Shown(), (Shows{false, true, false}));
    arrows->EnemyRunToPlayer.Execute(Enemy(2));
    EXPECT_EQ(Shown(), (Shows{true, true, false})) << "the next chaser gets pivot 0 again";
    arrows->EnemyRunToPlayer.Execute(Enemy(0));
    arrows->EnemyRunToPlayer.Execute(Enemy(3));
    EXPECT_EQ(Shown(), (Shows{true, true, true})) << "a fourth chaser with three pivots in use gets none";
    arrows->EnemyStopRunToPlayer.Execute(Enemy(3));
    EXPECT_EQ(Shown(), (Shows{true, true, true})) << "an end without a pivot changes nothing";

    // Each pivot turns towards its enemy.
    host.Step();
    const Transform& pivot = *Points().ArrowPivots()[1];
    Vector3 to = Enemy(1)->transform().position() - pivot.position();
    to.y = 0;
    EXPECT_GT(Vector3::Dot(pivot.forward(), to.normalized()), 0.99f);

    game->TimeIsOver.Execute();
    EXPECT_FALSE(Points().sceneObject()->activeSelf()) << "time over hides the arrows";
}

TEST_F(ArrowsTest, TheArrowsLieOnTheGroundAheadByTheFormsOffset) {
    // The start form is 1: scale 1.1, offset 1.2 along z from the player, 0.02 above the ground where
    // the player stood (it has been pinned to 0.01 above it since, and the arrows go with it).
    const Vector3 player = Player()->transform().position();
    for (const auto& arrow : Points().Arrows()) {
        EXPECT_NEAR(arrow->position().y, 0.02f + player.y, 1e-4f);
        EXPECT_NEAR(arrow->position().z, player.z + 1.2f, 1e-4f);
        EXPECT_NEAR(arrow->localScale().x, 1.1f, 1e-5f);
    }
}

}  // namespace

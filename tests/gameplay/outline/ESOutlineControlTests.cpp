// Outline hints: white for food the form may eat within its food distance, alpha 0 for food it may
// not, red for an enemy that may eat the player within that enemy's own attention distance, nothing
// red after time over.
#include <gtest/gtest.h>

#include "app_template/managers/MGame.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/outline/COutlineData.h"
#include "gameplay/player/CPlayer.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;

namespace {

std::string OutlinedFood(long long id, const std::string& kind, Vector3 at) {
    std::string food = FoodObject(id, kind, at);
    const std::string marker = R"({"type": "Platform.MeshRenderer"},)";
    food.replace(food.find(marker), marker.size(),
                 marker + text::Format(R"({{"type": "Platform.Outline", "enabled": false}},
                     {{"type": "Vornek.Quillmore.Components.COutlineData",
                       "_outlineCustom": {{"ref": {0}, "component": "Platform.Outline"}}}},)",
                                       id));
    return food;
}

struct OutlineTest : GameTest {
    OutlineTest() { withSystems = true; }
    void SetUp() override {
        Start();
        // Start form 1 (food outline distance 7) eats Berries, not Palms; form 3 enemies eat it.
        assets.Write(
            "Resources/Levels/Green_1.prefab.json",
            LevelTemplate("Green_1", "",
                          OutlinedFood(100, "Berries", {5, 0, 0}) + ",\n" + OutlinedFood(102, "Berries", {0, 0, 8}) +
                              ",\n" + OutlinedFood(104, "Palms", {-5, 0, 0}) + ",\n" +
                              EnemyObject(110, 3, {0, 0, -6.5f}, "SuperIdle", 8) + ",\n" +
                              EnemyObject(120, 3, {6, 0, 6}, "SuperIdle", 5)));
        StartRound();
        host.Advance(0.1);
    }
    // The outline of the outlined object nearest to `at`.
    Outline& At(Vector3 at) const {
        Outline* best = nullptr;
        float nearest = 1e9f;
        for (auto* outlined : SceneObject::FindObjectsOfType<Vornek::Quillmore::Components::COutlineData>()) {
            const float d = Vector3::Distance(outlined->transform().position(), at);
            if (d < nearest) nearest = d, best = outlined->OutlineCustom().get();
        }
        return *best;
    }
};

TEST_F(OutlineTest, OutlinesFollowTheDietAndTheDistances) {
    struct Case {
        const char* what;
        Vector3 at;
        bool on;
        Color color;
    };
    const Color white(1, 1, 1, 1), hidden(1, 1, 1, 0), red(1, 0, 0, 1);
    // The player stands at the origin in form 1: food distance 7.
    const Case cases[] = {
        {"berries at 5", {5, 0, 0}, true, white},
        {"berries at 8", {0, 0, 8}, false, white},
        {"palms at 5, not in the diet", {-5, 0, 0}, true, hidden},
        {"danger at 6.5, attention 8", {0, 0, -6.5f}, true, red},
        {"danger at 8.5, attention 5, beyond the food distance too", {6, 0, 6}, false, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(c.at).enabled(), c.on);
        if (c.on) {
            EXPECT_EQ(At(c.at).color(), c.color);
        }
    }

    // Time over: the dangerous enemy within the food distance keeps an outline of alpha 0, never red.
    game->IsTimeIsOver.SetValue(true);
    host.Advance(0.1);
    EXPECT_TRUE(At({0, 0, -6.5f}).enabled());
    EXPECT_EQ(At({0, 0, -6.5f}).color(), hidden);
}

}  // namespace

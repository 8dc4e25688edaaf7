// Fence and obstacles: an evolution step breaks its section piece by piece with scaled effects, a round
// result stops the break (and takes its effects back), a step beyond the table breaks nothing; obstacles
// break only for a strong enough form, leave a ruin, and stay solid for a weaker one.
#include <gtest/gtest.h>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "architecture/MPool.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/fence/ESPlayerDestroingObstacles.h"
#include "platform/physics/Collider.h"
#include "platform/pool/SpawnPool.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CDestructible;

namespace {

// Pieces with the test effect; obstacles of level `level` (with a ruin when `ruin`).
std::string Pieces(long long first, int count, float z) {
    std::string pieces = FencePieces(first, count, z);
    // This must match the text that FencePieces writes, character for character. If it does not,
    // nothing is inserted and the pieces come without an effect.
    const std::string marker = R"("_dinoLvlToDestroy": 8,)";
    const std::string effect = R"("DestFxTemplate": {"asset": "Test/PickUp"}, )";
    // The insertion pushes the found marker to the right by the effect's length. The search
    // therefore resumes after both; resuming at `at` would find the same marker again and loop
    // forever.
    for (size_t at = pieces.find(marker); at != std::string::npos;
         at = pieces.find(marker, at + effect.size() + marker.size()))
        pieces.insert(at, effect);
    return pieces;
}

// Doubled braces stand for literal ones in the format string, while {0} puts the same id into the
// object, its name and its reference to its own transform. The scale of 2 is there so that a ruin
// can be seen to take it over.
std::string Obstacle(long long id, int level, bool ruin, Vector3 at) {
    return text::Format(R"({{"id": {0}, "name": "Obstacle{0}", "parent": 1, "layer": "Destructable",
        "transform": {{"position": [{1}, {2}, {3}], "scale": [2, 2, 2]}}, "components": [
            {{"type": "Platform.BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]}},
            {{"type": "Vornek.Quillmore.Components.CDestructible", "_dinoLvlToDestroy": {4},
              "DestFxTemplate": {{"asset": "Test/PickUp"}}, "_hasRuinModel": {5},
              "RuinTemplate": {{"asset": "Test/Ruin"}},
              "_posForDestFx": {{"ref": {0}, "component": "Transform"}}}}]}})",
                        id, at.x, at.y, at.z, level, ruin ? "true" : "false");
}

struct FenceTest : GameTest {
    // Set in the constructor so that it is already in place when Play calls Start.
    FenceTest() { withSystems = true; }
    // Both templates are written before StartRound, so the level and the ruin it refers to exist
    // when they are needed. The table goes into the level root, whose starting form is 1.
    void Play(const std::string& objects, const std::string& table) {
        Start();
        assets.Write("Resources/Test/Ruin.prefab.json", R"({"objects": [{"id": 1, "name": "Ruin"}]})");
        assets.Write("Resources/Levels/Green_1.prefab.json", LevelTemplate("Green_1", LevelRoot(1, table), objects));
        StartRound();
        host.Step();
    }
    // Counts the pieces still found under the names from "Fence" + first onwards: 100 and 3 cover
    // Fence100 to Fence102. A destroyed piece is no longer found, so the number falls as the
    // section breaks.
    int Standing(long long first, int count) const {
        int standing = 0;
        for (auto* piece : SceneObject::FindObjectsOfType<CDestructible>()) {
            const std::string& name = piece->objectName();
            for (int i = 0; i < count; ++i)
                if (name == "Fence" + std::to_string(first + i)) ++standing;
        }
        return standing;
    }
    // Counts whatever the pool is showing, not just fence effects, so a test should compare it
    // with a count taken beforehand.
    int Effects() const {
        int shown = 0;
        for (Transform* child : pool->SpawnPool()->transform().children())
            if (child->sceneObject()->activeSelf()) ++shown;
        return shown;
    }
};

TEST_F(FenceTest, AnEvolutionStepBreaksItsSectionPieceByPiece) {
    Play(Pieces(100, 3, 5) + ",\n" + Pieces(110, 2, 10), FenceTable({{100, 3}, {110, 2}}, 0.2f));
    // Step 0 picks the first section of the table. Its first piece goes at once and the others
    // follow 0.2 s apart, which gives 2, 1 and 0 standing below.
    game->DestroyFenceByEvolutionStep.Execute(0);
    host.Step();
    EXPECT_EQ(Standing(100, 3), 2);
    host.Advance(0.2);
    EXPECT_EQ(Standing(100, 3), 1);
    host.Advance(0.2);
    EXPECT_EQ(Standing(100, 3), 0);
    EXPECT_EQ(Standing(110, 2), 2) << "the next section waits for the next step";
    game->DestroyFenceByEvolutionStep.Execute(5);
    host.Step();
    EXPECT_EQ(Standing(110, 2), 2) << "a step beyond the table breaks nothing";
    // The wait gives a late failure time to show up: neither the finished section nor the step
    // beyond the table may log anything.
    host.Advance(1.1);
    EXPECT_EQ(TakeLogWith("Fence destroyer"), Lines{});
}

TEST_F(FenceTest, ARoundResultStopsTheBreakAndTakesItsEffectsBack) {
    Play(Pieces(100, 4, 5), FenceTable({{100, 4}}, 0.3f));
    const int before = Effects();
    game->DestroyFenceByEvolutionStep.Execute(0);
    // With 0.3 s between pieces, two have gone after 0.35 s, at 0 and 0.3 s. The next would go at
    // 0.6 s.
    host.Advance(0.35);
    EXPECT_EQ(Standing(100, 4), 2);
    EXPECT_GT(Effects(), before);
    game->GameEndConditionReached.Execute(true);
    // The second would be long enough for the breaks due at 0.6 and 0.9 s, so two pieces still
    // standing prove that the sequence was stopped.
    host.Advance(1.0);
    EXPECT_EQ(Standing(100, 4), 2) << "the remaining pieces stay";
    EXPECT_EQ(Effects(), before);
}

TEST_F(FenceTest, ObstaclesBreakOnlyForAStrongEnoughForm) {
    Play(Obstacle(100, 3, true, {6, 0, 6}) + ",\n" + Obstacle(101, 3, false, {-6, 0, 6}), FenceTable({}));
    auto& system = *SceneObject::FindObjectOfType<Vornek::Quillmore::Systems::ESPlayerDestroingObstacles>();
    auto find = [](const char* name) { return SceneObject::Find(name); };
    // A Ref turns false once its object is destroyed, so it can be tested after the break, where a
    // raw pointer would dangle.
    Ref<SceneObject> withRuin = find("Obstacle100");
    Ref<SceneObject> plain = find("Obstacle101");
    ASSERT_TRUE(withRuin && plain);

    game->PlayerDinoLvlInGame.SetValue(2);
    // The touch is passed straight to the system, so the result depends on the form alone and not
    // on moving the player into the obstacle.
    system.Touch(*withRuin->GetComponent<Collider>());
    host.Step();
    EXPECT_TRUE(withRuin);
    EXPECT_TRUE(withRuin->GetComponent<Collider>()->enabled()) << "a weaker form leaves it standing and solid";

    // A form equal to the obstacle's level of 3 is already strong enough. The touches differ only
    // in whether the obstacle has a ruin.
    game->PlayerDinoLvlInGame.SetValue(3);
    system.Touch(*withRuin->GetComponent<Collider>());
    system.Touch(*plain->GetComponent<Collider>());
    host.Step();
    EXPECT_FALSE(withRuin);
    EXPECT_FALSE(plain);
    Ref<SceneObject> ruin = find("Ruin (Clone)");
    ASSERT_TRUE(ruin) << "the ruin is left under the level root";
    // The ruin's template gives no scale, so the 2 can only come from the obstacle it replaces.
    EXPECT_EQ(ruin->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(ruin->transform().parent(), &Level()->transform());
}

}  // namespace

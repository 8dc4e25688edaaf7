// The world manager: a level load with its timing lines, the refused second load, clearing, and the
// failures, each of which ends the load with the in-progress flag cleared.
#include <gtest/gtest.h>

#include <cctype>

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Regions = Vornek::Quillmore::Enums::Regions;

namespace {

// Runs level loads through the world manager and checks what they publish, log and leave in the
// scene. Load starts a load and steps the host until its task ends, while the test of the refused
// load calls LoadLevel directly so that two requests overlap. The development flag given to the
// fixture decides whether timing lines are expected, and ExpectLevelLines checks their form, since
// their values change from run to run. The failure table runs all its rows in one world, so each
// row meets the level left by the rows before it.
struct WorldTest : GameTest {
    explicit WorldTest(bool development = true) : GameTest(development) {}

    // A load that fails counts as completed too, so callers must look at the returned task to
    // learn how it ended.
    Task<> Load(Regions region, int level) {
        Task<> task = world->LoadLevel(region, level);
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task;
    }
    // The "[Level]" lines of the log, each matched whole against its shape ('9' stands for any digit).
    void ExpectLevelLines(const Lines& lines, const std::vector<std::string>& kinds) {
        // Lengths must be equal, so "99:99:99" accepts "00:00:01" but not "0:00:01".
        auto shaped = [](const std::string& text, const std::string& shape) {
            if (text.size() != shape.size()) return false;
            for (size_t i = 0; i < shape.size(); ++i) {
                if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
                    return false;
            }
            return true;
        };
        // A wrong count returns from this function here, before the loop could index past the end
        // of `kinds`.
        ASSERT_EQ(lines.size(), kinds.size()) << ::testing::PrintToString(lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool isDate = kinds[i] == "Start Load Time" || kinds[i] == "Finish Load Time";
            // The two dates and the total "Load Time" follow their label after a space; the other
            // kinds put a colon before the value.
            const std::string separator = isDate || kinds[i] == "Load Time" ? " " : ": ";
            const std::string head = "Log: <color=#e34234>[Level] " + kinds[i] + separator;
            const std::string tail = "</color>";
            const std::string& line = lines[i];
            // The size test comes first: it demands a value of at least one character and keeps
            // the subtraction in the tail comparison from wrapping around on a short line.
            const bool framed = line.size() > head.size() + tail.size() && line.compare(0, head.size(), head) == 0 &&
                                line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
            const std::string value = framed ? line.substr(head.size(), line.size() - head.size() - tail.size()) : "";
            // A duration may come with seven decimals or with none, so both forms pass.
            const bool matches = isDate ? shaped(value, "99/99/9999 99:99:99")
                                        : shaped(value, "99:99:99") || shaped(value, "99:99:99.9999999");
            EXPECT_TRUE(framed && matches) << line;
        }
    }
};

struct ReleaseWorldTest : WorldTest {
    ReleaseWorldTest() : WorldTest(false) {}
};

TEST_F(WorldTest, LoadsTheLevelPublishesItFirstAndBakesItsGround) {
    Start();
    configs.levels->levelSpawnPosition = Vector3(5, 0, 0);
    // Both variables start with values the checks below reject, so a callback that never ran fails
    // the test.
    bool loadedAtPublish = true;
    int formAtPublish = -1;
    // Skip(1) passes over the value delivered on subscribing, leaving only the one the load
    // publishes.
    world->CurrentLevel.Skip(1).Subscribe([&](const Ref<LevelData>&) {
        loadedAtPublish = world->LevelLoaded.Value();
        formAtPublish = game->PlayerDinoLvlInGame.Value();
    });
    Task<> task = Load(Regions::Green, 1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(loadedAtPublish) << "subscribers hear of the level before its initialisation";
    EXPECT_EQ(formAtPublish, 0);
    EXPECT_EQ(game->PlayerDinoLvlInGame.Value(), 1) << "the level's start form";
    EXPECT_TRUE(world->LevelLoaded.Value());
    EXPECT_FALSE(world->IsLevelLoadInProgress);
    Ref<LevelData> level = world->CurrentLevel.Value();
    ASSERT_TRUE(level);
    // Level indices count from 0 and level names from 1, so index 1 is Green_2.
    EXPECT_EQ(level->sceneObject()->name(), "Green_2 (Clone)");
    EXPECT_EQ(level->transform().position(), Vector3(5, 0, 0));
    EXPECT_NE(world->FenceSections(), nullptr);
    NavMeshHit hit;
    // With the level placed at x = 5, this point is (3, 0, 3) from its origin; the ground must be
    // walkable where the level actually stands.
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(8, 0, 3), hit, 1.0f, NavMesh::AllAreas)) << "the ground is walkable";
    ExpectLevelLines(TakeLogWith("[Level]"),
                     {"Start Load Time", "Load Resources Load", "Start Initialize", "Egg Finish Initialize",
                      "Load Level Initialize Finish", "Finish Load Time", "Load Time"});
}

TEST_F(ReleaseWorldTest, AReleaseBuildWritesNoLevelLines) {
    Start();
    Load(Regions::Green, 0);
    // Shows that the load did take place; otherwise an empty log would prove nothing.
    EXPECT_TRUE(world->LevelLoaded.Value());
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(WorldTest, ASecondLoadWhileOneRunsIsRefused) {
    Start();
    Task<> first = world->LoadLevel(Regions::Green, 0);
    // Asked for before any frame has run, so the first load is certain to be in progress.
    Task<> second = world->LoadLevel(Regions::Sahara, 2);
    EXPECT_TRUE(second.IsCompleted()) << "the refused load completes at once";
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return first.IsCompleted(); }));
    host.Step();
    // One level in the scene, and the Green one, shows that the refused Sahara request left
    // nothing behind.
    EXPECT_EQ(SceneObject::FindObjectsOfType<LevelData>().size(), 1u);
    EXPECT_EQ(world->CurrentLevel.Value()->sceneObject()->name(), "Green_1 (Clone)");
}

TEST_F(WorldTest, ClearingDestroysTheLevelAndKeepsTheStaleReference) {
    Start();
    // Clearing with no level loaded must do no harm.
    world->ClearLevel();
    EXPECT_FALSE(world->LevelLoaded.Value());
    Load(Regions::Green, 0);
    int published = 0;
    world->CurrentLevel.Skip(1).Subscribe([&](const Ref<LevelData>&) { ++published; });
    world->ClearLevel();
    // The level is gone from the scene only after this step.
    host.Step();
    EXPECT_FALSE(world->LevelLoaded.Value());
    EXPECT_FALSE(world->CurrentLevel.Value()) << "the destroyed level reads as none";
    // The Ref tests false while its raw pointer is not null, so code must test the Ref and never
    // follow the pointer.
    EXPECT_NE(world->CurrentLevel.Value().get(), nullptr) << "but CurrentLevel still refers to it";
    // Clearing does not publish, so subscribers to CurrentLevel are not told that the level has
    // gone.
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(SceneObject::FindObjectsOfType<LevelData>().empty());
}

TEST_F(WorldTest, FailedLoadsReportEndAndClearTheInProgressFlag) {
    // The position in this list is the region level used by the table below, so "NoFence" is level
    // 3.
    configs.levels->Levels[Regions::Green].levels = {"Good", "Missing", "NoRoot", "NoFence"};
    WriteLevels();
    assets.Write("Resources/Levels/Good.prefab.json", LevelTemplate("Good"));
    assets.Write("Resources/Levels/NoRoot.prefab.json",
                 LevelTemplate("NoRoot", R"({"type": "Vornek.Quillmore.FenceSectionsByDinoLvl"})"));
    assets.Write("Resources/Levels/NoFence.prefab.json", LevelTemplate("NoFence", R"({"type": "LevelData"})"));
    // Leaves entry 1 in the list with no template behind it.
    std::filesystem::remove(assets.root() / "Resources/Levels/Missing.prefab.json");
    Build();
    // The missing-template message quotes this stored level, 7, and not the requested index 1.
    data->Level.SetValue(7);
    TakeLog();

    struct Case {
        const char* name;
        int level;
        Lines expected;
        // A load can fail in two ways: some failures only log a line and complete, others fault
        // the task.
        std::string error;  // the error the load ends with, or "" when it completes
        // True even for the failures, because the level loaded by the first row stays in place.
        bool loaded;
    };
    // The order matters: the first row supplies the level that the failing rows must leave
    // untouched, and the last adds a second one.
    const Case cases[] = {
        {"a level that exists", 0, {}, "", true},
        {"no such level template", 1, {"Error: " + Gray("Can't load level with index 7")}, "", true},
        {"a template without LevelData", 2, {"Error: " + Gray("[MWorld] The level NoRoot has no LevelData")}, "", true},
        {"a negative region level",
         -1,
         {"Error: " + Gray("[MWorld] Level index is less than 0!")},
         "[MWorld] Level index is less than 0!",
         true},
        {"a region level past the region's list",
         9,
         {},
         "LevelsConfig.Levels[Green].levels has no entry 9 (4 entries)",
         true},
        {"a template without a fence table",
         3,
         {"Error: " +
              Gray("[MWorld] The level NoFence has no FenceSectionsByDinoLvl; its evolution steps break no fence"),
          "Error: " + Gray("[LevelData] The level has no player start point; no egg is placed")},
         "",
         true},
    };
    for (const Case& c : cases) {
        Task<> task = Load(Regions::Green, c.level);
        host.Step();
        Lines lines;
        // Removes the timing lines. The closing bracket in the pattern keeps "[LevelData]" errors
        // in the list.
        for (const std::string& line : TakeLog())
            if (line.find("[Level]") == std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines, c.expected) << c.name;
        if (c.error.empty()) {
            EXPECT_TRUE(task.IsCompletedSuccessfully()) << c.name;
        } else {
            // Must end the test when the task did not fault, since rethrowing a null exception is
            // undefined.
            ASSERT_TRUE(task.IsFaulted()) << c.name;
            try {
                std::rethrow_exception(task.Exception());
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), c.error) << c.name;
            }
        }
        EXPECT_FALSE(world->IsLevelLoadInProgress) << c.name;
        EXPECT_EQ(world->LevelLoaded.Value(), c.loaded) << c.name;
        // Nothing is cleared between rows, so NoFence loads beside the first level and makes two;
        // after each earlier row there is one.
        EXPECT_EQ(SceneObject::FindObjectsOfType<LevelData>().size(), c.level == 3 ? 2u : 1u) << c.name;
    }
    EXPECT_EQ(world->FenceSections(), nullptr) << "the last level has no fence table";

    std::string error;
    // Asked directly for a region without levels, GetLevel throws instead of returning null.
    EXPECT_THROW(world->GetLevel(Regions::None, 0), std::out_of_range);
}

}  // namespace

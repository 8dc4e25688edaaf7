// The reward cascade: the round's DNA raises the region level while it covers the thresholds, with
// the persisted writes in their order, the region advance and wrap, and the stops at a missing or
// non-positive threshold.
#include <gtest/gtest.h>

#include <functional>

#include "app_template/app_core/M.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "platform/store/PersistentStore.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Regions = MData::Regions;

namespace {

// Every test here fills a RewardCase and hands it to Run, which builds a game, seeds the region,
// level and total, sets the round's DNA and calls CalculatePlayerReward once. Subscriptions record
// the changes of CollectedDna and Level together with the region keys stored at that moment, so
// the order of the writes is checked as well as the end state. The three expected values without
// an initializer must be set by the test, because Run compares them unconditionally.
struct RewardCase {
    int greenLevels = 3;
    int saharaLevels = 3;
    // Edits the complete tables before Build uses them; left empty, the tables stay as
    // Configs::Complete made them.
    std::function<void(Configs&)> thresholds;
    Regions region = Regions::Green;
    int level = 0;
    // Seeds data->Level, which is held apart from the region level; the cases keep the two equal.
    int levelNumber = 0;
    int collectedBefore = 0;
    int roundDna = 0;
    // What the persisted values are after the call.
    Regions expectedRegion;
    int expectedLevel;
    int expectedCollected;
    // Each change of CollectedDna and Level, with the stored region keys at that moment.
    Lines expectedWrites;
    // Compared with the whole log of the call, so the empty default demands that nothing is
    // logged.
    Lines expectedLog = {};
};

struct RewardTest : GameTest {
    // A dash marks an absent key, which keeps it distinct from a stored 0, the value written for
    // Green.
    static std::string Stored(std::string_view key) {
        return PersistentStore::HasKey(key) ? std::to_string(PersistentStore::GetInt(key)) : "-";
    }

    void Run(const RewardCase& c) {
        configs = Configs::Complete(c.greenLevels, c.saharaLevels);
        if (c.thresholds) c.thresholds(configs);
        Build();
        if (c.region != Regions::Green) data->SetCurrentRegion(c.region);
        data->SetCurrentRegionLevel(c.level);
        data->Level.SetValue(c.levelNumber);
        data->CollectedDna.SetValue(c.collectedBefore);
        // Seeding may have stored the region, so the key is removed: "region=-" in a line then
        // means that the cascade has not written it yet. The level key stays, which is why a
        // seeded level 1 shows as "level=1" in the first line.
        PersistentStore::DeleteKey(MData::CurrentRegionKey);
        TakeLog();

        Lines writes;
        auto note = [&writes](const char* what, int value) {
            writes.push_back(std::string(what) + "=" + std::to_string(value) + " region=" +
                             Stored(MData::CurrentRegionKey) + " level=" + Stored(MData::CurrentRegionLevelKey));
        };
        // Skip(1) drops the current value that arrives on subscribing, leaving the changes made by
        // the reward.
        data->CollectedDna.Skip(1).Subscribe([&](int v) { note("CollectedDna", v); });
        data->Level.Skip(1).Subscribe([&](int v) { note("Level", v); });

        game->CollectedDnaOnLvl.SetValue(c.roundDna);
        game->CalculatePlayerReward();

        EXPECT_EQ(writes, c.expectedWrites);
        EXPECT_EQ(TakeLog(), c.expectedLog);
        EXPECT_EQ(data->CurrentRegion(), c.expectedRegion);
        EXPECT_EQ(data->CurrentRegionLevel(), c.expectedLevel);
        EXPECT_EQ(data->CollectedDna.Value(), c.expectedCollected);
        // The fallback of -1 makes a missing key fail even where the expected total is 0.
        EXPECT_EQ(PersistentStore::GetInt("CollectedDna", -1), c.expectedCollected);
    }
};

TEST_F(RewardTest, OneRoundCanRaiseSeveralLevels) {
    // Thresholds 100 and 200 and a total of 310: 310 >= 100, then 210 >= 200, then 10 < 300.
    RewardCase c;
    c.roundDna = 310;
    c.expectedRegion = Regions::Green;
    c.expectedLevel = 2;
    c.expectedCollected = 310;
    // The total is written once and keeps 310, since thresholds use up a running remainder and not
    // the total. The level key is stored before Level changes.
    c.expectedWrites = {"CollectedDna=310 region=- level=-", "Level=1 region=- level=1", "Level=2 region=- level=2"};
    Run(c);
    EXPECT_EQ(data->Level.Value(), 2);
}

TEST_F(RewardTest, TheRoundsDnaIsAddedToTheTotalEvenWhenItRaisesNothing) {
    RewardCase c;
    c.collectedBefore = 40;
    c.roundDna = 30;
    c.expectedRegion = Regions::Green;
    c.expectedLevel = 0;
    c.expectedCollected = 70;
    // 40 + 30 = 70 stays below the first threshold of 100, so no Level line follows.
    c.expectedWrites = {"CollectedDna=70 region=- level=-"};
    Run(c);
}

TEST_F(RewardTest, PassingARegionsLastLevelMovesToTheNextRegion) {
    RewardCase c;
    c.greenLevels = 2;
    c.level = 1;
    c.levelNumber = 1;
    c.roundDna = 250;
    c.expectedRegion = Regions::Sahara;
    c.expectedLevel = 0;
    c.expectedCollected = 250;
    // Both region keys are already stored when Level changes, and Level restarts at 0 with the new
    // region. The total of 250 survives this advance.
    c.expectedWrites = {"CollectedDna=250 region=- level=1", "Level=0 region=1 level=0"};
    Run(c);
}

TEST_F(RewardTest, PassingTheLastRegionWrapsToGreenAndClearsTheTotal) {
    RewardCase c;
    c.region = Regions::Sahara;
    c.level = 2;
    c.levelNumber = 2;
    c.roundDna = 320;
    c.expectedRegion = Regions::Green;
    c.expectedLevel = 0;
    c.expectedCollected = 0;
    // The cleared total is written after the level key and before the region key.
    c.expectedWrites = {"CollectedDna=320 region=- level=2", "CollectedDna=0 region=- level=3",
                        "Level=0 region=0 level=0"};
    Run(c);
}

TEST_F(RewardTest, AThresholdThatIsNotPositiveStopsTheCascade) {
    RewardCase c;
    // A remainder of 0 or more would cover a threshold of 0, so the cascade has to stop there; the
    // 300 behind it is not reached.
    c.thresholds = [](Configs& tables) { tables.dna->dnaForEvolution[Regions::Green].dNAs = {100, 0, 300}; };
    c.roundDna = 5000;
    c.expectedRegion = Regions::Green;
    c.expectedLevel = 1;
    c.expectedCollected = 5000;
    c.expectedWrites = {"CollectedDna=5000 region=- level=-", "Level=1 region=- level=1"};
    c.expectedLog = {"Error: [MGame] The DNA threshold of Green level 1 is 0; the reward stops there"};
    Run(c);
}

TEST_F(RewardTest, AShortThresholdTableStopsTheCascadeAtItsEnd) {
    RewardCase c;
    // Green still has three levels, so the table ends before the region does: level 1 asks for a
    // second entry and finds one in all.
    c.thresholds = [](Configs& tables) { tables.dna->dnaForEvolution[Regions::Green].dNAs = {100}; };
    c.roundDna = 500;
    c.expectedRegion = Regions::Green;
    c.expectedLevel = 1;
    c.expectedCollected = 500;
    c.expectedWrites = {"CollectedDna=500 region=- level=-", "Level=1 region=- level=1"};
    c.expectedLog = {"Error: [MGame] DnaConfig has no threshold for Green level 1 (1 entries); the reward stops there"};
    Run(c);
}

}  // namespace

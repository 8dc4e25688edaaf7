// The in-round DNA bar: the fill of each bite, the two snap windows and their small jumps, the full
// bar's evolution step, a bite during a running fill, the last forms, the reset, time over and the
// icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/GameScreen.h"
#include "gameplay/dna/CBarData.h"
#include "gameplay/player/CPlayer.h"
#include "tests/support/GameFixture.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CBarData;

namespace {

struct BarTest : GameTest {
    int smallJumps = 0;
    std::vector<int> evolutions;

    BarTest() { withSystems = true; }
    void SetUp() override {
        Start();
        StartRound();
        // Both subscriptions follow StartRound, so signals sent while the round starts are not
        // counted. The second stores the form number as it stands when the signal arrives.
        game->StartSmallEvolution.Subscribe([this] { ++smallJumps; });
        game->UpgradePlayerDinoLvlInGame.Subscribe([this] { evolutions.push_back(game->PlayerDinoLvlInGame.Value()); });
        // The other helpers dereference Bar() unchecked, so set-up stops here if the bar never
        // appears.
        ASSERT_TRUE(StepUntil([&] { return Bar() && Bar()->isActiveAndEnabled(); }));
        host.Advance(0.2);  // the bar's set-up waits 0.1 s
        TakeLog();
    }
    // Null while there is no game screen. The search includes inactive children, which lets a test
    // still read the bar after time over has hidden it.
    CBarData* Bar() const {
        GameScreen* screen = gui->TryGet<GameScreen>();
        return screen ? screen->sceneObject()->GetComponentInChildren<CBarData>(true) : nullptr;
    }
    float Fill() const { return Bar()->FillImg()->fillAmount(); }
    // Takes whole percent, so 10 adds 0.1 to the fill, then runs the game for `settle` seconds. A
    // short settle leaves the fill still moving.
    void Bite(float percent, double settle = 0.35) {
        game->AddValueToGrowingBarLine.Execute(percent);
        host.Advance(settle);
    }
};

TEST_F(BarTest, BitesFillTheBarSnapInTheWindowsAndAFullBarEvolves) {
    // Bites of 10 %: 0.3 lands in the first window (snap to 0.36), 0.66 in the second (0.73).
    const std::vector<float> expected = {0.1f, 0.2f, 0.36f, 0.46f, 0.56f, 0.73f, 0.83f, 0.93f, 1.0f};
    // Running totals, not jumps per bite: they rise at the third and sixth bites only. The ninth
    // goes from 0.93 past 1, is capped there and adds no small jump.
    const std::vector<int> jumps = {0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        Bite(10, 0.7);
        // The last fill is not compared, since the full bar starts the evolution step, whose reset
        // may already be emptying it.
        if (i + 1 < expected.size()) {
            EXPECT_NEAR(Fill(), expected[i], 1e-4f);
        }
        EXPECT_EQ(smallJumps, jumps[i]);
    }
    // The full bar started the evolution step; the re-armed player's bar was reset for form 2.
    ASSERT_TRUE(StepUntil([&] { return !game->BarInResetProcess.Value() && Fill() == 0; }, 3));
    EXPECT_EQ(evolutions, std::vector<int>{2});
    // Nine bites of 0.1 make 0.9: the extra fill given by the snaps is not counted as food, and
    // the bar's reset does not clear this total.
    EXPECT_NEAR(game->CurrrentPercentFoodAtLevel.Value(), 0.9f, 1e-4f);
}

TEST_F(BarTest, TheWindowsIncludeTheirBoundsAndALargeBiteSkipsThem) {
    struct Case {
        std::vector<float> bites;
        float fill;
        int jumps;
    };
    // Only the place where a bite lands counts. From empty, 26 and 36 are the bounds of the first
    // window and 63 and 73 those of the second. 36 already lies on the snap value and still gives
    // a jump, while 74 passes through both windows and gives none.
    for (const Case& c : {Case{{26}, 0.36f, 1}, Case{{36}, 0.36f, 1}, Case{{37}, 0.37f, 0}, Case{{40}, 0.4f, 0},
                          Case{{63}, 0.73f, 1}, Case{{73}, 0.73f, 1}, Case{{74}, 0.74f, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(c.bites));
        // Empties the bar directly, without a bite, so each case starts from 0 and its landing
        // point equals its percentage.
        Bar()->FillImg()->SetFillAmount(0);
        smallJumps = 0;
        for (float bite : c.bites) Bite(bite, 0.7);
        EXPECT_NEAR(Fill(), c.fill, 1e-4f);
        EXPECT_EQ(smallJumps, c.jumps);
    }
}

TEST_F(BarTest, ABiteDuringARunningFillAddsToWhereItIsHeading) {
    Bite(20, 0.1);  // part of the way to 0.2
    EXPECT_LT(Fill(), 0.2f);
    // The target is 0.2 + 0.2 = 0.4. Adding to the partial fill of that moment would end below it.
    Bite(20, 0.5);
    EXPECT_NEAR(Fill(), 0.4f, 1e-4f) << "no part of the first bite is lost";
    EXPECT_EQ(smallJumps, 0) << "only the last fill's end is checked";
}

TEST_F(BarTest, AFullBarAtTheLastFormsShowsTheRingAndStartsNoStep) {
    for (auto kind :
         {Vornek::Corvale::EAllObjectTypes::Carnotaurus7, Vornek::Corvale::EAllObjectTypes::Tyrannosaurus8}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Player()->AllObjectTypes()->ItemType = kind;
        // Cleared first, so that finding it false after the bite shows that the full bar did not
        // set it.
        Level()->PlayerInEvaluateProcess = false;
        // 0.95 plus a bite of 0.1 passes 1, so one bite fills the bar and the fill is capped at
        // exactly 1.
        Bar()->FillImg()->SetFillAmount(0.95f);
        Bite(10);
        EXPECT_EQ(Fill(), 1.0f);
        EXPECT_TRUE(Bar()->FinishCircle()->sceneObject()->activeSelf());
        EXPECT_FALSE(Level()->PlayerInEvaluateProcess);
        host.Advance(1.0);
        EXPECT_EQ(evolutions, std::vector<int>{});
        EXPECT_EQ(Fill(), 1.0f) << "the bar stays full";
    }
}

TEST_F(BarTest, BitesDuringTheResetAreIgnored) {
    Bar()->FillImg()->SetFillAmount(0.5f);
    game->ResetBarSmooth.Execute();
    // Checked without a step in between: the flag must be up as soon as the reset is requested, or
    // a bite in the same frame would count.
    EXPECT_TRUE(game->BarInResetProcess.Value());
    const float before = game->CurrrentPercentFoodAtLevel.Value();
    // 0.1 s keeps the bite inside the reset; with the 0.4 s below, the reset has 0.5 s to finish.
    Bite(10, 0.1);
    EXPECT_EQ(game->CurrrentPercentFoodAtLevel.Value(), before);
    host.Advance(0.4);
    EXPECT_FALSE(game->BarInResetProcess.Value());
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(BarTest, TimeOverStopsTheFillAndHidesTheBar) {
    Bar()->FillImg()->SetFillAmount(0.9f);
    // Heads for a full bar from 0.9 but gets only 0.05 s, so time over arrives while the fill is
    // running. Left alone, it would go on to start an evolution.
    Bite(20, 0.05);
    game->TimeIsOver.Execute();
    const float stopped = Fill();
    EXPECT_LT(stopped, 1.0f);
    host.Advance(1.0);
    EXPECT_FALSE(Bar()->sceneObject()->activeSelf());
    EXPECT_EQ(Fill(), stopped);
    EXPECT_EQ(evolutions, std::vector<int>{}) << "no step after the round's end";
}

TEST_F(BarTest, IconsShowTheFormAndTheNextOneModEightAndTheDiet) {
    // Start form 1 with the test diet Berries, Pineapples.
    EXPECT_EQ(Bar()->PlayerDino()->sprite()->name(), "Dilophosaurus1_Active");
    EXPECT_EQ(Bar()->PlayerNextDino()->sprite()->name(), "Stegosaurus2_Disabled");
    EXPECT_EQ(Bar()->FoodImages()[0]->sprite()->name(), "Berries");
    EXPECT_EQ(Bar()->FoodImages()[1]->sprite()->name(), "Pineapples");
    EXPECT_TRUE(Bar()->FoodImages()[1]->sceneObject()->activeSelf());
    EXPECT_FALSE(Bar()->FoodImages()[2]->sceneObject()->activeSelf());
    // 8 mod 8 gives icon 0 and the next form, 9 mod 8, gives icon 1. The icons are read right
    // after the reset signal, with no step between.
    game->PlayerDinoLvlInGame.SetValue(8);
    game->ResetBarSmooth.Execute();
    EXPECT_EQ(Bar()->PlayerDino()->sprite()->name(), "Parasaurolophus0_Active");
    EXPECT_EQ(Bar()->PlayerNextDino()->sprite()->name(), "Dilophosaurus1_Disabled");
}

}  // namespace

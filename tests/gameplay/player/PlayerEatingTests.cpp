// Eating: an edible food is eaten once with the bar, the round's DNA, the pick-up effect and the
// food's own effect; food outside the diet, a resetting bar, a dead player, two contact subscriptions
// and a cleared level; and the bite animation of the idle and run states.
#include <gtest/gtest.h>

#include <algorithm>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "architecture/MPool.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/ESPlayerEating.h"
#include "gameplay/player/states/RunPlayerState.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Layers.h"
#include "platform/pool/SpawnPool.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CFood;
using Vornek::Tuv_Tamplate::Systems::ESPlayerEating;

namespace {

// Places a spawned player on top of food and reads what the bite changed: the round's DNA, the bar
// share, the food's components and the effects. The fixture writes a level with three foods, each
// 4 units from the origin, before the round starts, then waits until they can be eaten. Tests call
// Walk to make contact and afterwards compare game's values with eatActions and with the effect
// count held by ESPlayerEating. Later bites add to the same round totals, so the order of walks
// within a test matters.
struct EatingTest : GameTest {
    // Counts runs of EatAction, not foods eaten: a bite can add DNA without raising it.
    int eatActions = 0;

    // Set in the constructor because SetUp calls Start, which comes after construction.
    EatingTest() { withSystems = true; }
    void SetUp() override {
        Start();
        // Start form 1 eats Berries and Pineapples (the test diets).
        assets.Write("Resources/Levels/Green_1.prefab.json",
                     LevelTemplate("Green_1", "",
                                   FoodObject(100, "Berries", {4, 0, 0}, 12, 10) + ",\n" +
                                       FoodObject(102, "Palms", {-4, 0, 0}, 30, 20) + ",\n" +
                                       FoodObject(104, "Pineapples", {0, 0, 4}, 14, 15)));
        StartRound();
        game->EatAction.Subscribe([this] { ++eatActions; });
        host.Advance(1.1);  // food becomes edible 1 s after the player exists
        TakeLog();
    }
    // Searches the current level afresh and returns the first match, or null. The pointer dangles
    // once the eaten food is destroyed.
    CFood* Food(const std::string& name) const {
        for (CFood* food : Level()->sceneObject()->GetComponentsInChildren<CFood>(true))
            if (food->objectName() == name) return food;
        return nullptr;
    }
    // Needs the system to exist, since the search result is dereferenced directly.
    ESPlayerEating& Eating() const { return *SceneObject::FindObjectOfType<ESPlayerEating>(); }
    // Moves the player there in one jump; the height of `to` is ignored and 0.01 used instead. The
    // two steps let the contact and its answer happen before the test reads any result.
    void Walk(Vector3 to) {
        Player()->transform().SetPosition(Vector3(to.x, 0.01f, to.z));
        host.Step();
        host.Step();
    }
};

TEST_F(EatingTest, EdibleFoodIsEatenOnceWithItsDnaItsBarShareAndTheEffects) {
    // Held by Ref, so the later check can see the food destroyed; a raw pointer could not tell.
    Ref<CFood> berries(Food("Berries"));
    ASSERT_TRUE(berries);
    ASSERT_EQ(game->FoodData().count(berries->collider), 1u);
    EXPECT_EQ(berries->sceneObject()->layer(), LayerMask::NameToLayer("Food"));
    Walk({4, 0, 0});
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 12);
    EXPECT_NEAR(game->CurrrentPercentFoodAtLevel.Value(), 0.1f, 1e-5f);
    EXPECT_EQ(eatActions, 1);
    EXPECT_FALSE(berries->collider->enabled());
    EXPECT_FALSE(berries->meshRenderer->enabled()) << "the food vanishes at once";
    EXPECT_TRUE(berries->fx->sceneObject()->activeSelf()) << "and shows its own effect";
    EXPECT_EQ(Eating().ShownEffects(), 1u);
    // The pick-up effect above the player at the form's height (2) under the level root.
    Transform* effect = nullptr;
    // rfind with position 0 matches only at the start of the name, so a copy whose name carries a
    // suffix is found as well.
    for (Transform* child : Level()->transform().children())
        if (child->ownerOrNull()->name().rfind("PickUp", 0) == 0) effect = child;
    ASSERT_NE(effect, nullptr);
    // 0.01 from Walk plus the height of 2.
    EXPECT_NEAR(effect->position().y, 2.01f, 1e-3f);

    host.Advance(0.5);
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 12) << "eaten once however long the contact lasts";
    // Brings the wait to 1.1 s, past both the food's removal and the effect's return.
    host.Advance(0.6);
    EXPECT_FALSE(berries) << "destroyed 1 s after the bite";
    EXPECT_EQ(std::count_if(game->allFoodInLevel.begin(), game->allFoodInLevel.end(),
                            [](const Ref<CFood>& f) { return f && f->objectName() == "Berries"; }),
              0);
    EXPECT_EQ(Eating().ShownEffects(), 0u) << "the pick-up effect went back to the pool after 1.1 s";
}

TEST_F(EatingTest, FoodOutsideTheDietIsNeverEaten) {
    CFood* palms = Food("Palms");
    EXPECT_EQ(game->FoodData().count(palms->collider), 0u);
    EXPECT_EQ(palms->sceneObject()->layer(), LayerMask::NameToLayer("Default"));
    Walk({-4, 0, 0});
    // A whole second of contact rules out a delayed bite too.
    host.Advance(1.0);
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 0);
    EXPECT_TRUE(palms->collider->enabled());
}

TEST_F(EatingTest, FoodTouchedWhileTheBarResetsIsEatenWhenTheResetEnds) {
    game->BarInResetProcess.SetValue(true);
    Walk({4, 0, 0});
    host.Advance(0.3);
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 0);
    // The player has stayed in place, so the bite must come from the contact already made, not
    // from a new touch.
    game->BarInResetProcess.SetValue(false);
    host.Advance(0.05);
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 12);
}

TEST_F(EatingTest, WithoutTheSessionFlagEatingGivesNoBiteAndNoHaptic) {
    tools->shakeSessionEnd = false;
    // Empties the log, so the haptic check sees only lines written by this bite.
    TakeLog();
    Walk({4, 0, 0});
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 12);
    EXPECT_EQ(eatActions, 0);
    EXPECT_EQ(TakeLogWith("UIButtonClick"), Lines{});
}

TEST_F(EatingTest, ADeadPlayerEatsNothingAndTwoContactSubscriptionsEatOnce) {
    game->ActivatePlayerCollider.Execute();  // a second subscription on the same collider
    Walk({4, 0, 0});
    // Eating once per subscription would give 24 here and two actions.
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 12);
    EXPECT_EQ(eatActions, 1);
    Player()->IsAlive.SetValue(false);
    // The Pineapples are worth 14, so a bite by the dead player would raise the total to 26.
    Walk({0, 0, 4});
    host.Advance(0.5);
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 12);
}

TEST_F(EatingTest, TheBiteAnimationFollowsTheStateEnteredLast) {
    Walk({4, 0, 0});
    host.Step();
    EXPECT_TRUE(Player()->Anim->GetCurrentAnimatorStateInfo(0).IsName("Bite1"));
    // Entering the run state hands the answer to bites over from idle, which gave Bite1 above.
    Player()->StateMachine->ChangeState(std::make_shared<Vornek::PlayerStateMachine::RunPlayerState>(Ref(Player())));
    host.Advance(0.2);
    Walk({0, 0, 4});
    host.Step();
    EXPECT_TRUE(Player()->Anim->GetCurrentAnimatorStateInfo(0).IsName("RunEat1"));
}

TEST_F(EatingTest, ClearingTheLevelReturnsThePickUpEffectsToThePool) {
    Walk({4, 0, 0});
    ASSERT_EQ(Eating().ShownEffects(), 1u);
    // Called while the effect is still showing, well before its 1.1 s are over.
    world->ClearLevel();
    EXPECT_EQ(Eating().ShownEffects(), 0u);
    // Lets the level's destruction finish; an effect still parented to the level would be lost
    // with it.
    host.Step();
    // The copy is back under the pool, not destroyed with the level.
    EXPECT_GE(pool->SpawnPool()->sceneObject()->transform().children().size(), 1u);
}

}  // namespace

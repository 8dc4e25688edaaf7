// Enemies on the headless host: set-up (form, collider, agent, lookup, priorities), the threat window
// and attention distance, chase and catch (the round lost 3 s after the bite, and not at all once the
// level is gone), flight from a creature that can eat, death when eaten, the round events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/enemies/ESEnemy.h"
#include "gameplay/enemies/states/DieEnemyState.h"
#include "gameplay/enemies/states/FollowToTargetEnemyState.h"
#include "gameplay/enemies/states/IdleEnemyState.h"
#include "gameplay/enemies/states/IdlePatrolEnemyState.h"
#include "gameplay/enemies/states/PatrolEnemyState.h"
#include "gameplay/enemies/states/RunAwayEnemyState.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/DeathPlayerState.h"
#include "gameplay/world/MWorld.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using Vornek::Quillmore::Components::CEnemy;

namespace {

// The test diets: form k eats Berries, Pineapples and form k - 2; the player starts in `form`.
struct EnemyTest : GameTest {
    // Outcomes of the round in the order they are raised: true for a victory, false for a loss.
    // Empty means that no result has come yet.
    std::vector<bool> results;

    EnemyTest() { withSystems = true; }
    // The level template is written before StartRound so that the round is played on it. The
    // subscription comes after StartRound, so `results` holds later outcomes alone. The closing
    // 0.2 s lets the enemies set themselves up and choose a state, which is why the tests can
    // check states straight after Play.
    void Play(int form, const std::string& enemies) {
        Start();
        assets.Write("Resources/Levels/Green_1.prefab.json", LevelTemplate("Green_1", LevelRoot(form), enemies));
        StartRound();
        game->ActiveGameplay.SetValue(true);
        game->GameEndConditionReached.Subscribe([this](bool victory) { results.push_back(victory); });
        host.Advance(0.2);
    }
    // Looks an enemy up by the name "Enemy" plus its id and gives nullptr when there is none.
    // Tests that keep the pointer must not use it after the level is cleared.
    CEnemy* Enemy(long long id) const {
        for (CEnemy* enemy : SceneObject::FindObjectsOfType<CEnemy>())
            if (enemy->objectName() == "Enemy" + std::to_string(id)) return enemy;
        return nullptr;
    }
    template <class S>
    static bool In(const CEnemy& enemy) {
        // The cast also accepts a state derived from S. An enemy without a state machine, or with
        // no current state, counts as not being in S.
        return enemy.SM && dynamic_cast<S*>(enemy.SM->CurrentEnemyState.get()) != nullptr;
    }
};

TEST_F(EnemyTest, SetUpGivesTheFormItsColliderTheAgentAndTheLookupWithPrioritiesInCreationOrder) {
    Play(1, EnemyObject(100, 3, {6, 0, 6}) + ",\n" + EnemyObject(110, 0, {-6, 0, 6}, "StartPatrol") + ",\n" +
                EnemyObject(120, 5, {0, 0, 12}, "SuperIdle"));
    // Form 3 eats form 3 - 2 = 1, the player's form, so this enemy is a threat. It still keeps its
    // starting state: (6, 0, 6) is about 8.5 units from the player, beyond the attention of 6.
    CEnemy* guard = Enemy(100);
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(guard->enemyBaseForm) << "the placeholder is replaced";
    ASSERT_TRUE(guard->CurDinoForm && guard->Anim && guard->CurCol);
    // The lookup is keyed by the enemy's collider, so a contact can be traced back to the enemy it
    // belongs to.
    EXPECT_EQ(game->EnemyData().at(guard->CurCol).get(), guard);
    EXPECT_NEAR(guard->NavMeshAgent()->radius(), 0.5f, 1e-5f);
    EXPECT_EQ(guard->NavMeshAgent()->stoppingDistance(), 2.0f);
    EXPECT_TRUE(guard->EnemyForPlayer()) << "form 3 eats form 1";
    EXPECT_FALSE(Enemy(110)->EnemyForPlayer());
    EXPECT_EQ(guard->ColorParts.size(), 1u);
    EXPECT_TRUE(In<Vornek::Quillmore::IdlePatrolEnemyState>(*guard));
    EXPECT_TRUE(In<Vornek::Quillmore::PatrolEnemyState>(*Enemy(110)));
    EXPECT_TRUE(In<Vornek::Quillmore::IdleEnemyState>(*Enemy(120)) && Enemy(120)->SM->IsBlocked());
    // The priorities count up from 1 in the order in which the template lists the enemies, so
    // reordering the objects in Play changes these numbers.
    EXPECT_EQ(guard->NavMeshAgent()->avoidancePriority(), 1);
    EXPECT_EQ(Enemy(110)->NavMeshAgent()->avoidancePriority(), 2);
    EXPECT_EQ(Enemy(120)->NavMeshAgent()->avoidancePriority(), 3);
    EXPECT_EQ(TakeLogWith("Error"), Lines{});
}

TEST_F(EnemyTest, AGuardChasesOnlyWithinItsThreatWindow) {
    struct Case {
        long long id;
        Vector3 at;
        bool chases;
    };
    // Attention 6: beyond 1 and below 6; the player stands at the start point (the origin).
    const Case cases[] = {
        {100, {0.9f, 0, 0}, false}, {110, {0, 0, 3}, true}, {120, {-5.9f, 0, 0}, true}, {130, {0, 0, -6.5f}, false}};
    std::string enemies;
    // The separator is left out before the first object, because a leading comma would break the
    // template's JSON. The ids in the table are the ones Enemy() looks for afterwards.
    for (const Case& c : cases) enemies += (enemies.empty() ? "" : ",\n") + EnemyObject(c.id, 3, c.at);
    Play(1, enemies);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(In<Vornek::Quillmore::FollowToTargetEnemyState>(*Enemy(c.id)), c.chases);
    }
    EXPECT_TRUE(Player()->IsAlive.Value()) << "a guard within 1 unit does not start a chase, so it does not bite";
}

TEST_F(EnemyTest, ACatchKillsThePlayerAndLosesTheRoundThreeSecondsLater) {
    Play(1, EnemyObject(100, 3, {3, 0, 0}));
    CEnemy* guard = Enemy(100);
    // At 3 units the player is inside the window of 1 to 6, so the chase has begun by the end of
    // Play. The bite below depends on that.
    ASSERT_TRUE(In<Vornek::Quillmore::FollowToTargetEnemyState>(*guard));
    // The player runs into it.
    Player()->transform().SetPosition(guard->transform().position() + Vector3(0, 0.01f, 0));
    host.Step();
    host.Step();
    EXPECT_FALSE(Player()->IsAlive.Value());
    EXPECT_FALSE(Player()->CanMove.Value());
    EXPECT_TRUE(
        dynamic_cast<Vornek::PlayerStateMachine::DeathPlayerState*>(Player()->StateMachine->CurrentPlayerState.get()));
    // After the bite the guard is held in idle by the block, and its disabled collider takes no
    // further part in contacts.
    EXPECT_TRUE(In<Vornek::Quillmore::IdleEnemyState>(*guard) && guard->SM->IsBlocked());
    EXPECT_FALSE(guard->CurCol->enabled());
    // The two steps and 2.8 s stay just short of the 3 s delay; the next 0.4 s crosses it. The
    // list is asserted non-empty first because front() on an empty vector is undefined.
    host.Advance(2.8);
    EXPECT_TRUE(results.empty());
    host.Advance(0.4);
    ASSERT_FALSE(results.empty());
    EXPECT_FALSE(results.front()) << "the round is lost";
}

TEST_F(EnemyTest, ACatchWhoseLevelIsGoneWithinThreeSecondsLosesNothing) {
    Play(1, EnemyObject(100, 3, {3, 0, 0}));
    Player()->transform().SetPosition(Enemy(100)->transform().position() + Vector3(0, 0.01f, 0));
    host.Step();
    host.Step();
    ASSERT_FALSE(Player()->IsAlive.Value());
    // The level goes while the loss is still pending. Waiting 3.5 s passes the moment when it
    // would have been reported, so an empty list shows that it was dropped and not merely late.
    world->ClearLevel();
    host.Advance(3.5);
    EXPECT_TRUE(results.empty());
}

TEST_F(EnemyTest, AnEnemyThatChasedOnceStillBitesOnContact) {
    Play(1, EnemyObject(100, 3, {3, 0, 0}, "StartIdle", 4));
    CEnemy* guard = Enemy(100);
    ASSERT_TRUE(In<Vornek::Quillmore::FollowToTargetEnemyState>(*guard));
    // From (3, 0, 0) to (0, 0, -8) is about 8.5 units, more than this guard's attention of 4, so
    // it gives up the chase.
    Player()->transform().SetPosition(Vector3(0, 0.01f, -8));
    host.Step();
    host.Step();
    ASSERT_TRUE(In<Vornek::Quillmore::PatrolEnemyState>(*guard)) << "beyond its attention it patrols";
    // The player lands almost on top of the guard, closer than the 1 unit at which a chase can
    // start. The bite therefore comes from the earlier chase, unlike the guard at 0.9 units in the
    // threat window test.
    Player()->transform().SetPosition(guard->transform().position() + Vector3(0, 0.01f, 0));
    host.Step();
    host.Step();
    EXPECT_FALSE(Player()->IsAlive.Value());
}

TEST_F(EnemyTest, PreyFleesFromAPlayerThatCanEatItAndDiesWhenEaten) {
    // Form 3 eats form 1.
    Play(3, EnemyObject(100, 1, {3, 0, 0}, "StartPatrol", 6, 4, 1, 3));
    CEnemy* prey = Enemy(100);
    ASSERT_TRUE(In<Vornek::Quillmore::RunAwayEnemyState>(*prey));
    // The distance is measured before time moves on, so the comparison after 0.5 s shows real
    // flight and not just the state's name.
    const float before = Vector3::Distance(prey->transform().position(), Player()->transform().position());
    host.Advance(0.5);
    EXPECT_GT(Vector3::Distance(prey->transform().position(), Player()->transform().position()), before);

    host.Advance(1.0);  // edible 1 s after the player exists
    // An edible enemy is listed in the same lookup as plants, keyed by its collider. Without this
    // entry the contact below would not count as eating.
    ASSERT_EQ(game->FoodData().count(prey->CurCol), 1u);
    Player()->transform().SetPosition(prey->transform().position() + Vector3(0, 0.01f, 0));
    host.Step();
    host.Step();
    EXPECT_FALSE(prey->IsAlive());
    EXPECT_TRUE(In<Vornek::Quillmore::DieEnemyState>(*prey));
    auto* skin = prey->CurDinoForm->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(skin, nullptr);
    // Asserting two slots keeps the loop from passing on an empty list; both slots must change to
    // the gray material.
    ASSERT_EQ(skin->sharedMaterials().size(), 2u);
    for (const auto& slot : skin->sharedMaterials()) EXPECT_EQ(slot.get(), configs.core->grayMat.get());
    EXPECT_GT(game->CollectedDnaOnLvl.Value(), 0);
    host.Advance(0.3);
    EXPECT_LT(prey->transform().localScale().x, 0.01f) << "it shrinks to nothing";
}

TEST_F(EnemyTest, RoundEventsBlockAndFreeTheEnemies) {
    Play(1, EnemyObject(100, 5, {8, 0, 8}, "SuperIdle"));
    CEnemy* sleeper = Enemy(100);
    host.Advance(1);
    EXPECT_TRUE(In<Vornek::Quillmore::IdleEnemyState>(*sleeper)) << "a super-idle enemy waits";
    game->PlayerFinishEvolution.Execute();
    // No step is run between the event and the check, so the event must change the state within
    // Execute itself.
    EXPECT_TRUE(In<Vornek::Quillmore::PatrolEnemyState>(*sleeper) && !sleeper->SM->IsBlocked());
    game->PlayerIsEvaluate.Execute();
    host.Advance(0.3);
    EXPECT_TRUE(sleeper->SM->IsBlocked()) << "0.25 s after the evolution starts it patrols blocked";
    // The flag is set before the event fires, so handlers that read it already see that time is
    // over. The enemy arrives here blocked and must stay so.
    game->IsTimeIsOver.SetValue(true);
    game->TimeIsOver.Execute();
    EXPECT_TRUE(In<Vornek::Quillmore::PatrolEnemyState>(*sleeper) && sleeper->SM->IsBlocked());
}

TEST_F(EnemyTest, AnEnemyEatenRightAfterTheEvolutionStartsStaysDead) {
    Play(3, EnemyObject(100, 1, {10, 0, 10}, "StartPatrol"));
    CEnemy* prey = Enemy(100);
    game->PlayerIsEvaluate.Execute();
    prey->EatThisObject.Execute();
    // 0.4 s outlasts the 0.25 s delay after which the evolution's start puts enemies on a blocked
    // patrol. That delayed change must not bring the dead enemy back to patrolling.
    host.Advance(0.4);
    EXPECT_TRUE(In<Vornek::Quillmore::DieEnemyState>(*prey));
}

TEST_F(EnemyTest, RandomPatrolPointsLieOnTheMeshOrFallBack) {
    Play(1, EnemyObject(100, 0, {0, 0, 10}, "StartPatrol"));
    Vector3 result;
    // The points are random, so twenty are drawn. The limit of 6 leaves one unit beyond the range
    // of 5, and a height near 0 tells a real point from the fallback at height 9.
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = Vornek::Quillmore::Systems::ESEnemy::RandomPoint({0, 0, 0}, 5, result, {9, 9, 9});
        EXPECT_LE(Vector3(p.x, 0, p.z).magnitude(), 6.0f);
        EXPECT_NEAR(p.y, 0.0f, 0.5f) << "on the ground, not the default";
    }
    // No mesh lies within 1 unit of (100, 0, 100), so the fallback has to come back unchanged.
    const Vector3 off = Vornek::Quillmore::Systems::ESEnemy::RandomPoint({100, 0, 100}, 1, result, {9, 9, 9});
    EXPECT_EQ(off, Vector3(9, 9, 9));
}

}  // namespace

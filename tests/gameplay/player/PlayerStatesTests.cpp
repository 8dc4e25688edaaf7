// The player's states on a spawned player: the transitions of a round (joystick, evolution, finish,
// death, round end), the finish run's target, the death sequence and its sink stopped by a release.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "gameplay/eggs/CEggForFinish.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/DeathPlayerState.h"
#include "gameplay/player/states/FinishRunState.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "gameplay/player/states/ResetPlayerState.h"
#include "gameplay/player/states/RunPlayerState.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Random.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MathPrinters.h"

using namespace platform;
using namespace gametesting;
using namespace Vornek::PlayerStateMachine;

namespace {

// Puts a player in a running round, moves it with touches or direct state changes, and reads its
// state back by type. The transition table replays each row on a fresh level, so no row inherits a
// blocked machine or a dead player. Die and Finish both leave the machine blocked, which is what
// keeps later events from moving the player out of those states. The finish run scripts the random
// numbers so that its target can be computed, and the death tests advance time in portions around
// the start of the sink.
constexpr Vector2 kCentre{270, 480};

struct StatesTest : GameTest {
    StatesTest() { withSystems = true; }
    void SetUp() override {
        Start();
        StartRound();
        host.Advance(0.35);
    }
    // Names the current state by its dynamic type. An empty machine also gives "?", because
    // dynamic_cast of a null pointer yields null.
    std::string State() const {
        PlayerState* s = Player()->StateMachine->CurrentPlayerState.get();
        if (dynamic_cast<IdlePlayerState*>(s)) return "idle";
        if (dynamic_cast<RunPlayerState*>(s)) return "run";
        if (dynamic_cast<ResetPlayerState*>(s)) return "reset";
        if (dynamic_cast<FinishRunState*>(s)) return "finish run";
        if (dynamic_cast<DeathPlayerState*>(s)) return "death";
        return "?";
    }
    Ref<Vornek::Tuv_Tamplate::Components::CPlayer> Self() const { return Ref(Player()); }
    // The change must come before the block, or the machine would refuse to enter the death state.
    void Die() {
        Player()->StateMachine->ChangeState(std::make_shared<DeathPlayerState>(Self()));
        Player()->StateMachine->BlockStateMachine();
        Player()->CanMove.SetValue(false);
    }
    // Unblocks first, so it also works when an earlier Finish left the machine blocked, as in the
    // second finish run below.
    void Finish() {
        auto& machine = *Player()->StateMachine;
        machine.UnBlockStateMachine();
        machine.ChangeState(std::make_shared<FinishRunState>(Self()));
        machine.BlockStateMachine();
    }
};

TEST_F(StatesTest, TheRoundsEventsMoveThePlayerBetweenItsStates) {
    // `reach` takes a fresh idle player to `from`; `event` must then leave it in `to`.
    struct Case {
        const char* from;
        std::function<void(StatesTest&)> reach, event;
        const char* to;
    };
    // Drags 120 units up from the centre and keeps the finger down, so the joystick stays held for
    // whatever the row does next.
    auto press = [](StatesTest& t) {
        t.TouchDown(kCentre);
        t.host.Step();
        t.TouchMove(kCentre + Vector2(0, 120));
        t.host.Advance(0.1);
    };
    auto release = [](StatesTest& t) {
        t.TouchUp(kCentre);
        t.host.StepFrames(2);
    };
    auto none = [](StatesTest&) {};
    auto evolve = [](StatesTest& t) {
        t.Level()->PlayerEvolutionStep();
        t.host.Advance(1.5);
    };
    // Asks for idle as an ordinary change: a running player obeys, while a blocked death or finish
    // run stays as it is.
    auto roundEnd = [](StatesTest& t) {
        t.Player()->StateMachine->ChangeState(std::make_shared<IdlePlayerState>(t.Self()));
        t.Player()->CanMove.SetValue(false);
    };
    const std::vector<Case> cases = {
        {"idle", none, press, "run"},
        {"run", press, release, "idle"},
        {"idle", none, evolve, "idle"},  // re-armed with the joystick released
        {"run", press, evolve, "run"},   // and held
        {"idle", none, [](StatesTest& t) { t.Finish(); }, "finish run"},
        {"run", press, [](StatesTest& t) { t.Die(); }, "death"},
        {"death", [](StatesTest& t) { t.Die(); }, release, "death"},  // blocked
        {"death", [](StatesTest& t) { t.Die(); }, roundEnd, "death"},
        {"finish run", [](StatesTest& t) { t.Finish(); }, roundEnd, "finish run"},
        {"run", press, roundEnd, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // A fresh level and player for each row.
        world->ClearLevel();
        // Lets the old level's destruction finish before the next one is loaded.
        host.Step();
        LoadLevel();
        StartRound();
        host.Advance(0.35);
        c.reach(*this);
        // Stops the test when the starting state was not reached, since the transition would then
        // prove nothing.
        ASSERT_EQ(State(), c.from);
        c.event(*this);
        EXPECT_EQ(State(), c.to);
        // Lifts the finger for rows that still hold the joystick, so the next row starts from
        // idle.
        TouchUp(kCentre);
        host.StepFrames(2);
    }
}

TEST_F(StatesTest, TheFinishRunHeadsForARandomPointWithinItsReachAtThePlayersSpeed) {
    const float scale = Player()->Anim->transform().localScale().x;  // form 1: 1.1
    // 120 * 1.1 = 132 units for form 1.
    const float reach = 120 * scale;
    const Vector3 from = Player()->transform().position();
    // The scripted values run from 0 to 1 across -reach to +reach: 1 gives 132 and 0.25 gives -132
    // + 0.25 * 264 = -66.
    Random::ScriptFloats({1, 0.25f});  // rx = +reach, rz = -reach / 2
    Finish();
    auto* run = dynamic_cast<FinishRunState*>(Player()->StateMachine->CurrentPlayerState.get());
    ASSERT_NE(run, nullptr);
    // The offset is subtracted, so the target lies 132 units back along x and 66 units forward
    // along z.
    const Vector3 target = from - Vector3(reach, 0, -reach / 2);
    EXPECT_NEAR(Vector3::Distance(run->Target(), target), 0.0f, 1e-3f);
    EXPECT_FALSE(Player()->CurCollider->enabled()) << "nothing more is eaten";
    host.Advance(1.0);
    const float travelled = Vector3::Distance(Player()->transform().position(), from);
    // The target is about 148 units away, so at an ordinary speed the player is still running
    // after one second and has covered Speed units, within 5 %.
    EXPECT_NEAR(travelled, Player()->Speed * 1.0f, Player()->Speed * 0.05f);
    // A second, fresh finish run draws a target of its own.
    Random::ScriptFloats({0, 1});
    Finish();
    auto* again = dynamic_cast<FinishRunState*>(Player()->StateMachine->CurrentPlayerState.get());
    // The new state is built while the machine still holds the old one, so the two addresses
    // cannot coincide.
    EXPECT_NE(again, run);
}

TEST_F(StatesTest, DeathSinksTheBodyLaysTwoFinishEggsAndAReleaseStopsTheSink) {
    Die();
    EXPECT_FALSE(Player()->IsAlive.Value());
    EXPECT_TRUE(Player()->StateMachine->IsBlocked());
    EXPECT_TRUE(Player()->FXes()->FxDinoDamage()->isPlaying());
    // Death1 lasts 1 s (the test states have no clips): the sink starts after 0.11 + 0.5 s.
    host.Advance(0.55);
    EXPECT_NEAR(Player()->transform().localPosition().y, 0.01f, 1e-3f);
    // 0.85 s in all, past the start of the sink at 0.61 s.
    host.Advance(0.3);
    EXPECT_FALSE(Player()->OutlineMy->enabled());
    EXPECT_EQ(
        Level()->sceneObject()->GetComponentsInChildren<Vornek::Quillmore::Components::CEggForFinish>(true).size(), 2u);
    host.Advance(1.0);
    const float depth = Player()->transform().localPosition().y;
    EXPECT_LT(depth, -0.5f);
    // The machine is blocked, so this change calls the death state's Exit, which ends the sink,
    // but never enters idle.
    Player()->StateMachine->ChangeState(std::make_shared<IdlePlayerState>(Self()));  // the joystick's release
    host.Advance(1.0);
    EXPECT_EQ(Player()->transform().localPosition().y, depth) << "the sink stopped where it was";
    EXPECT_EQ(State(), "death");
}

TEST_F(StatesTest, TheDeathSequenceEndsWithThePlayersLevel) {
    Die();
    // Clears the level while the sequence is still waiting to sink; the 2 s that follow run past
    // every wait, so a step touching the destroyed player would show in the log.
    world->ClearLevel();
    host.Advance(2.0);
    EXPECT_EQ(TakeLogWith("Exception"), Lines{});
    EXPECT_EQ(TakeLogWith("Error"), Lines{});
}

}  // namespace

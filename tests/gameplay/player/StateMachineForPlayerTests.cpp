// The player's state machine: every change exits the current state first, a blocked machine stops
// there, Initialize unblocks and enters without an exit; the idle state's fades and bite answers on
// a creature's own animator controller.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app_template/app_core/M.h"
#include "app_template/managers/MGame.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/StateMachineForPlayer.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Resources.h"
#include "tests/support/GameFixture.h"

using namespace platform;
using namespace gametesting;
using namespace Vornek::PlayerStateMachine;
using Vornek::Tuv_Tamplate::Components::CPlayer;

namespace {

// Tests the state machine with states that only record their calls, then the idle state on a
// player built by hand with a creature's animator. The recording states write into a list owned by
// the test, so one list shows the order of exits and entries across several states. Every table
// row starts in state "a" with an emptied list and compares both the calls and the state left
// current. The idle test sends EatAction directly, so it needs neither food nor a round.
class JournalState : public PlayerState {
public:
    JournalState(std::string label, Lines& journal) : name(std::move(label)), _journal(&journal) {}
    void Enter() override { _journal->push_back("enter " + name); }
    void Exit() override { _journal->push_back("exit " + name); }
    const std::string name;

private:
    // Not owned: the list must outlive every call to Enter and Exit.
    Lines* _journal;
};

TEST(StateMachineForPlayerTest, TransitionsRunExitFirstAndStopWhileBlocked) {
    using State = std::shared_ptr<JournalState>;
    struct Case {
        const char* name;
        // Receives the machine and a factory whose states write to the row's own journal.
        std::function<void(StateMachineForPlayer&, const std::function<State(const char*)>&)> act;
        Lines journal;
        std::string current;
    };
    const Case cases[] = {
        {"change", [](auto& m, auto& s) { m.ChangeState(s("b")); }, {"exit a", "enter b"}, "b"},
        {"change while blocked",
         [](auto& m, auto& s) {
             m.BlockStateMachine();
             // A refused change still exits "a" but neither enters the new state nor replaces the
             // current one, so two attempts leave "exit a" twice.
             m.ChangeState(s("b"));
             m.ChangeState(s("c"));
         },
         {"exit a", "exit a"},
         "a"},
        {"unblock, then change",
         [](auto& m, auto& s) {
             m.BlockStateMachine();
             m.UnBlockStateMachine();
             m.ChangeState(s("b"));
         },
         {"exit a", "enter b"},
         "b"},
        {"initialize a blocked machine",
         [](auto& m, auto& s) {
             m.BlockStateMachine();
             // Replaces "a" without exiting it. The change that follows goes through, which shows
             // that the block was lifted.
             m.Initialize(s("b"));
             m.ChangeState(s("c"));
         },
         {"enter b", "exit b", "enter c"},
         "c"},
    };
    for (const Case& c : cases) {
        Lines journal;
        auto make = [&journal](const char* name) { return std::make_shared<JournalState>(name, journal); };
        StateMachineForPlayer machine;
        machine.Initialize(make("a"));
        // Drops the "enter a" written by Initialize, so the rows list only what their own action
        // caused.
        journal.clear();
        c.act(machine, make);
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_EQ(static_cast<JournalState&>(*machine.CurrentPlayerState).name, c.current) << c.name;
    }
    StateMachineForPlayer machine;
    // The null state is refused even by a machine that was never initialized.
    EXPECT_THROW(machine.ChangeState(nullptr), std::invalid_argument);
}

struct IdleStateTest : GameTest {
    IdleStateTest() { assets.Link("Resources/Models"); }
};

TEST_F(IdleStateTest, IdleFadesToIdleAndTheLastEntryAnswersTheBites) {
    Build();
    auto controller = Resources::Load<AnimatorController>("Models/Creatures/Parasaurolophus0_Player");
    ASSERT_TRUE(controller);
    Ref<SceneObject> object = SceneObject::Create("Player");
    Ref<CPlayer> player(object->AddComponent<CPlayer>());
    player->Anim = object->AddComponent<Animator>();
    player->Anim->SetRuntimeAnimatorController(controller);
    // Starts from another clip, so Idle1 below can only be the result of the state's fade.
    player->Anim->Play("Run1");
    host.Step();

    auto idle = std::make_shared<IdlePlayerState>(player);
    idle->Enter();
    host.Advance(0.2);
    EXPECT_TRUE(player->Anim->GetCurrentAnimatorStateInfo(0).IsName("Idle1"));

    // Runs the bite signal by itself, with no food involved.
    game->EatAction.Execute();
    host.Step();
    host.Step();
    EXPECT_TRUE(player->Anim->GetCurrentAnimatorStateInfo(0).IsName("Bite1"));

    // A second entry replaces the answer instead of adding one; it ends with the player's group.
    idle->Enter();
    // A subscription added by each entry would make this 2.
    EXPECT_EQ(player->LifetimeDisposables.count(), 1u);
    // Disabling the player empties the group, and the idle state's subscription ends with it.
    player->SetEnabled(false);
    EXPECT_EQ(player->LifetimeDisposables.count(), 0u);

    // Without an animator the state neither fades nor fails.
    player->Anim = none;
    // Both the entry and the bite that follows must cope with the missing animator without logging
    // anything.
    IdlePlayerState(player).Enter();
    game->EatAction.Execute();
    EXPECT_EQ(TakeLog(), Lines{});
}

}  // namespace

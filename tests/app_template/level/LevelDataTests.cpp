// The level root: the region egg at set-up, the player's spawn when the egg breaks, the evolution
// step with its fence section, the re-arm after it, the small jumps' speeds, and the faults of an
// evolution that meets the round's end or the player's death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_template/level/LevelData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/GameScreen.h"
#include "gameplay/dna/CBarData.h"
#include "gameplay/eggs/CEgg.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "gameplay/player/states/RunPlayerState.h"
#include "platform/camera/CameraPoint.h"
#include "platform/rx/FrameStreams.h"
#include "platform/text/Format.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MathPrinters.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using namespace gametesting;
using Vornek::PlayerStateMachine::IdlePlayerState;
using Vornek::PlayerStateMachine::RunPlayerState;

namespace {

// Plays short rounds on a small level written for each test and checks what the level root does to
// the player, the cameras and the game state. UseLevel has to come first: it starts the systems,
// writes the level and subscribes the journal, and only then may the level load or the round
// start. The journal records events in the order they fire, so comparing it checks both which
// events came and their sequence. Evolve then drives single evolution steps on the running round.
struct LevelTest : GameTest {
    Lines journal;

    // Set in the constructor so the flag is in place before UseLevel calls Start.
    LevelTest() { withSystems = true; }
    // The first Green level with the given root (start form, fence table, flags) and extra objects.
    void UseLevel(const std::string& root, const std::string& objects = "") {
        // Start comes first because the subscriptions below need the game and tools managers.
        Start();
        assets.Write("Resources/Levels/Green_1.prefab.json", LevelTemplate("Green_1", root, objects));
        game->DestroyFenceByEvolutionStep.Subscribe(
            [this](int step) { journal.push_back(text::Format("fence {0}", step)); });
        // The value is read when the event fires, so the entry also shows that the form number was
        // already raised by then.
        game->UpgradePlayerDinoLvlInGame.Subscribe(
            [this] { journal.push_back(text::Format("form {0}", game->PlayerDinoLvlInGame.Value())); });
        // Checks for the player at the moment of the event, which shows on which side of the spawn
        // the tutorial came.
        tools->ShowInfinityTutorial.Subscribe(
            [this] { journal.push_back(Player() ? "tutorial after the spawn" : "tutorial before the spawn"); });
        game->ActivatePlayerCollider.Subscribe([this] { journal.push_back("collider"); });
    }
    // Evolves the player as a full bar does and waits for the re-arm (or `seconds`).
    void Evolve(double seconds = 1.5) {
        // Calls the step directly, without filling the bar. The default 1.5 seconds cover the
        // whole step including the re-arm, so the tests can read the final state straight
        // afterwards.
        Level()->PlayerEvolutionStep();
        host.Advance(seconds);
    }
    template <class S>
    bool In() const {
        // The cast gives null when the current state is of another type, so this is true only for
        // S or a class derived from it.
        return dynamic_cast<S*>(Player()->StateMachine->CurrentPlayerState.get()) != nullptr;
    }
    int Form() const { return static_cast<int>(Player()->AllObjectTypes()->ItemType); }
    CameraPoint& Point(int k) const { return *Level()->CameraPoints()->cameraPoints[static_cast<size_t>(k)]; }
};

TEST_F(LevelTest, TheRegionEggWaitsAtTheStartPointAndThePlayerSpawnsWhenItBreaks) {
    UseLevel(LevelRoot(1, "", true));
    LoadLevel();
    Ref<SceneObject> egg = Level()->Egg();
    ASSERT_TRUE(egg);
    EXPECT_NEAR(egg->transform().localScale().x, 1.5f, 1e-5f) << "the egg scale of region level 0";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Point(k).follow(), &egg->transform());
    EXPECT_EQ(Point(0).followOffset(), configs.camera->followOffset_ForFinishEgg_ZoomNear[0]);
    EXPECT_EQ(Player(), nullptr);

    StartRound();
    // The reference turns false once its object is destroyed, even though the test still holds it.
    EXPECT_FALSE(egg) << "the egg broke";
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(journal, (Lines{"tutorial before the spawn", "collider"}));
    EXPECT_EQ(Form(), 1);
    EXPECT_TRUE(Player()->PlayerSkinsInMainModel()[1]->activeSelf());
    EXPECT_FALSE(Player()->PlayerSkinsInMainModel()[0]->activeSelf());
    EXPECT_EQ(Player()->CurCollider->sceneObject(), Player()->PlayerSkinsInMainModel()[1]);
    // Form 1 at sub-step 0 takes index 1 * 3 = 3.
    EXPECT_EQ(Player()->Speed, configs.core->_playerSpeed[3]);
    // The cameras followed the egg before, so this shows that all three were handed over to the
    // player.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Point(k).follow(), &Player()->transform());
    // The DNA bar shows once the player is there.
    auto* bar =
        gui->TryGet<GameScreen>()->sceneObject()->GetComponentInChildren<Vornek::Quillmore::Components::CBarData>(true);
    EXPECT_TRUE(bar->sceneObject()->activeSelf());
}

TEST_F(LevelTest, ThePlayerGrowsFromNothingInAThirdOfASecond) {
    UseLevel(LevelRoot(1));
    LoadLevel();
    // Launches the round once, on the first update. Stepping until the player exists then stops
    // early enough to read the model while it is still close to zero scale.
    rx::EveryUpdate().First().Subscribe([this](int64_t) {
        game->LaunchRound().Forget();
        tools->StartRoundAfterTapPlayButton.Execute();
    });
    ASSERT_TRUE(StepUntil([&] { return Player() != nullptr; }));
    Transform& model = Player()->CurDinoForm->transform();
    EXPECT_LT(model.localScale().x, 0.1f);
    host.Advance(0.31);
    EXPECT_NEAR(model.localScale().x, 1.1f, 1e-4f) << "form 1's own scale";
}

TEST_F(LevelTest, ABonusLevelKeepsTheBarHidden) {
    UseLevel(LevelRoot(1, "", false, true));
    StartRound();
    auto* bar =
        gui->TryGet<GameScreen>()->sceneObject()->GetComponentInChildren<Vornek::Quillmore::Components::CBarData>(true);
    // The search includes inactive objects, so the hidden bar is found and its state can be read.
    EXPECT_FALSE(bar->sceneObject()->activeSelf());
}

TEST_F(LevelTest, EachEvolutionBreaksTheNextFenceSectionAndTakesTheNextForm) {
    // Two sections for two evolutions from form 2, so the steps lead to forms 3 and 4.
    UseLevel(LevelRoot(2, FenceTable({{100, 2}, {110, 2}})), FencePieces(100, 2, 5) + ",\n" + FencePieces(110, 2, 10));
    StartRound();
    // Drops the entries of the spawn, so the next comparison holds only what the evolution caused.
    journal.clear();
    Evolve();
    // The order matters: the fence breaks first, then the form number rises, and the collider is
    // switched on last, when the new form is in place.
    EXPECT_EQ(journal, (Lines{"fence 0", "form 3", "collider"}));
    EXPECT_EQ(Form(), 3);
    EXPECT_TRUE(Player()->PlayerSkinsInMainModel()[3]->activeSelf());
    EXPECT_FALSE(Player()->PlayerSkinsInMainModel()[2]->activeSelf());
    EXPECT_EQ(Player()->CurCollider->sceneObject(), Player()->PlayerSkinsInMainModel()[3]);
    EXPECT_EQ(Player()->AllObjectTypes()->PreferFoodTypes().size(), configs.diets->_listDinoPreference[3].types.size());
    EXPECT_NEAR(Player()->CurDinoForm->transform().localScale().x, 1.3f, 1e-4f) << "back to its own scale";
    // Form 3 at sub-step 0 takes index 3 * 3 = 9.
    EXPECT_EQ(Player()->Speed, configs.core->_playerSpeed[9]);
    EXPECT_EQ(Level()->QuillmoreStepCounter(), 1);
    journal.clear();
    Evolve();
    EXPECT_EQ(journal, (Lines{"fence 1", "form 4", "collider"}));
}

TEST_F(LevelTest, AfterAnEvolutionAReleasedJoystickStandsAndAHeldOneRuns) {
    UseLevel(LevelRoot(1));
    StartRound();
    // Both cases run in the same round, so the second pass evolves from form 2 to form 3.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        // Set before the step, because the re-arm at its end reads the joystick to choose between
        // standing and running.
        tools->isJoystickHold = held;
        Evolve();
        EXPECT_EQ(In<RunPlayerState>(), held);
        EXPECT_EQ(In<IdlePlayerState>(), !held);
        EXPECT_EQ(Player()->CanMove.Value(), held);
        EXPECT_TRUE(game->ActiveGameplay.Value());
        EXPECT_EQ(Point(0).priority(), 100) << "the run camera again";
        EXPECT_TRUE(input->IsEnabled.Value());
    }
}

TEST_F(LevelTest, SmallJumpsStepTheSpeedWithinTheFormAndAnEvolutionResetsIt) {
    UseLevel(LevelRoot(1));
    StartRound();
    host.Advance(0.35);  // the spawn's growth has ended
    const auto& speeds = configs.core->_playerSpeed;
    // Form 1 starts at index 3, so the first jump moves to 4 and the second to 5. Going on to 6
    // would already be form 2's speed.
    const std::vector<float> expected = {speeds[4], speeds[5], speeds[5]};  // a third jump keeps sub-step 2
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        Level()->SmallEvolutionJumpPlayer().Forget();
        host.Advance(0.5);
        EXPECT_EQ(Player()->Speed, expected[i]);
    }
    // Each jump grew the model by 1.1 from its scale (form 1's 1.1), compounding.
    EXPECT_NEAR(Player()->CurDinoForm->transform().localScale().x, 1.1f * 1.1f * 1.1f * 1.1f, 1e-3f);
    Evolve();
    // Form 2 at sub-step 0 takes index 6, so the sub-steps gained in form 1 are not carried over.
    EXPECT_EQ(Player()->Speed, speeds[6]);
    // Three small jumps and one evolution give 1, so the jumps are not counted.
    EXPECT_EQ(Level()->AllEvolutionCounter(), 1);
}

TEST_F(LevelTest, AnEvolutionEndingAfterTimeIsOverLeavesTheRoundClosed) {
    UseLevel(LevelRoot(1));
    StartRound();
    // The run camera is lowered and another raised by hand, so a re-arm that raised the run camera
    // again would be visible in the priorities.
    Point(0).SetPriority(10);
    Point(2).SetPriority(100);
    tools->isJoystickHold = true;
    Level()->PlayerEvolutionStep();
    // Stops in the middle of the evolution, so the round closes while the step is still under way.
    host.Advance(0.2);
    game->IsTimeIsOver.SetValue(true);
    game->ActiveGameplay.SetValue(false);
    Player()->CanMove.SetValue(false);
    host.Advance(1.5);
    // The step still completes the form and its speed. Only the re-arm is left out, so movement
    // and gameplay stay off although the joystick is held.
    EXPECT_EQ(Form(), 2) << "the new form is in place";
    EXPECT_EQ(Player()->Speed, configs.core->_playerSpeed[6]);
    EXPECT_EQ(Point(2).priority(), 100) << "no raise of the run camera";
    EXPECT_FALSE(game->ActiveGameplay.Value());
    EXPECT_FALSE(Player()->CanMove.Value());
}

TEST_F(LevelTest, APlayerThatDiesDuringTheSquashDoesNotEvolve) {
    UseLevel(LevelRoot(1, FenceTable({{100, 1}})), FencePieces(100, 1, 5));
    StartRound();
    journal.clear();
    Level()->PlayerEvolutionStep();
    // The player dies before any time passes, so the step finds it dead when the squash ends. No
    // fence breaks and the form number stays at 1.
    Player()->IsAlive.SetValue(false);
    host.Advance(1.5);
    EXPECT_EQ(journal, Lines{});
    EXPECT_EQ(Form(), 1);
    EXPECT_EQ(game->PlayerDinoLvlInGame.Value(), 1);
}

}  // namespace

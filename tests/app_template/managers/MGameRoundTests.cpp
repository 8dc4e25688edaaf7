// The round flow: launch, the first end only, the end screen's timing and hooks, the publisher's
// notices, a round without a player, and the way back to the lobby.
#include <gtest/gtest.h>

#include "app_template/managers/MRateUs.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/LobbyScreen.h"
#include "gameplay/player/states/IdlePlayerState.h"
#include "platform/core/SceneObject.h"
#include "tests/app_template/managers/RoundFixture.h"

using namespace platform;
using namespace roundtests;

namespace {

// The tests take a round from launch through its decided end and the delayed end screen to the
// lobby, and repeat, skip or interrupt steps on the way. StartRound loads a level, LaunchRound
// binds the end condition, and GameEndConditionReached then decides the round. Time passes only as
// the host steps, so the delays are checked in frames. RoundLines empties the log as it reads it,
// so an expected list covers what was logged since the last read, in order.
const std::string kLevelStart = R"(Log: PublisherSdk: {"event":"levelStart","level":0,"extra":{}})";
std::string Completed(bool victory, int level = 0) {
    return std::string(R"(Log: PublisherSdk: {"event":"levelCompleted","level":)") + std::to_string(level) +
           R"(,"completed":)" + (victory ? "true" : "false") + R"(,"extra":{}})";
}

TEST_F(RoundTest, OnlyTheFirstEndOfARoundCounts) {
    StartRound();
    Ref<Vornek::Tuv_Tamplate::Components::CPlayer> player(AddPlayer());
    // The shared pointer keeps the machine readable after the player has been destroyed with its
    // level.
    auto machine = player->StateMachine;
    Lines results;
    game->OnRoundFinished.Subscribe([&](bool victory) { results.push_back(victory ? "won" : "lost"); });

    game->LaunchRound().Result();
    EXPECT_TRUE(game->ActiveGameplay.Value());
    // Reading the lines here also removes the launch from the log, so the later list starts at the
    // round's end.
    EXPECT_EQ(RoundLines(), (Lines{"Log: " + Gray("Show GUI: GameScreen with mode Screen"), kLevelStart}));

    game->GameEndConditionReached.Execute(true);
    // Three seconds outlast the win delay, so the contrary end that follows comes after the end
    // screen has opened.
    host.Advance(3.0);
    game->GameEndConditionReached.Execute(false);
    host.Advance(1.0);

    EXPECT_EQ(results, Lines{"won"});
    EXPECT_TRUE(game->RoundVictoryResult.Value());
    EXPECT_FALSE(game->ActiveGameplay.Value());
    EXPECT_FALSE(player->CanMove.Value());
    // The end of the round puts the machine into the idle state; AddPlayer started it in a plain
    // PlayerState, so this type can only come from the end.
    EXPECT_NE(dynamic_cast<Vornek::PlayerStateMachine::IdlePlayerState*>(machine->CurrentPlayerState.get()), nullptr);
    EXPECT_FALSE(player) << "the finished level went with its player when the end screen opened";
    EXPECT_EQ(RoundLines(), (Lines{"Log: [Vibrations] Played RoundWin vibration",
                                   "Log: " + Gray("Show GUI: GameEndScreen with mode Screen"), Completed(true)}));
    // An end that comes while no round is bound reaches nothing.
    game->GameEndConditionReached.Execute(true);
    host.Advance(1.0);
    EXPECT_EQ(results, Lines{"won"});
}

// With the default core configuration: 0.75 s after a won decision, 0.25 s after a lost one.
void ExpectEndScreenAfter(RoundTest& t, bool victory, int framesWithout) {
    t.StartRound();
    t.game->LaunchRound().Result();
    t.game->GameEndConditionReached.Execute(victory);
    // The last frame at which the screen must still be absent. The two further frames leave one
    // frame of tolerance around the exact moment.
    t.host.StepFrames(framesWithout);
    EXPECT_EQ(t.gui->TryGet<GameEndScreen>(), nullptr);
    t.host.StepFrames(2);
    EXPECT_NE(t.gui->TryGet<GameEndScreen>(), nullptr);
}

TEST_F(RoundTest, AWonRoundShowsTheEndScreenAfterTheWinDelay) {
    // At 60 frames a second 0.75 s is 45 frames: none after 44, shown by 46.
    ExpectEndScreenAfter(*this, true, 44);
}

TEST_F(RoundTest, ALostRoundShowsTheEndScreenAfterTheLoseDelay) {
    // 0.25 s is 15 frames: none after 14, shown by 16.
    ExpectEndScreenAfter(*this, false, 14);
}

TEST_F(RoundTest, ARoundWithoutAPlayerStillEndsReportsAndRewards) {
    StartRound();
    game->LaunchRound().Result();
    // 150 covers the first threshold of 100 with 50 left, which is below the next one, so the
    // region level ends at 1.
    game->CollectedDnaOnLvl.SetValue(150);
    TakeLog();
    game->GameEndConditionReached.Execute(false);
    host.Advance(1.0);
    // The completion reports level 0, the level that was played, although the reward raises the
    // region level to 1.
    EXPECT_EQ(RoundLines(), (Lines{"Log: [Vibrations] Played RoundLose vibration",
                                   "Warning: [MGame] The round ended with no live player in the level",
                                   "Log: " + Gray("Show GUI: GameEndScreen with mode Screen"), Completed(false)}));
    EXPECT_EQ(data->CollectedDna.Value(), 150);
    EXPECT_EQ(data->CurrentRegionLevel(), 1) << "a lost round's DNA still raises the region level";
}

// The finished level is destroyed once the end screen's open animation has ended (also when it ends
// inside the show), and the next level loads once when the counters have filled.
void ExpectLevelClearedOnOpenAndReloadedOnFill(RoundTest& t, GuiController::AnimationType animation) {
    // The templates have to be in place before StartRound, which starts the game with them.
    t.guiTemplates = ScreenTemplates(animation);
    t.StartRound();
    // Taken while the level is alive, since the reference turning false is how its destruction is
    // seen later.
    Ref<LevelData> finished = t.world->CurrentLevel.Value();
    t.game->LaunchRound().Result();
    t.game->GameEndConditionReached.Execute(true);
    // One frame beyond the 45 of the win delay, so the screen exists but an animated one is still
    // opening.
    t.host.StepFrames(46);
    auto* screen = t.gui->TryGet<GameEndScreen>();
    ASSERT_NE(screen, nullptr);
    if (animation != GuiController::AnimationType::None) {
        EXPECT_TRUE(t.world->LevelLoaded.Value()) << "cleared before the open animation ended";
        ASSERT_TRUE(t.StepUntil([&] { return screen->IsOpened(); }, 2));
    }
    t.host.Step();
    EXPECT_FALSE(t.world->LevelLoaded.Value());
    EXPECT_FALSE(finished) << "the finished level is destroyed once the end screen is open";

    // The second call stands for a repeated fill; it must not start another load.
    screen->OnProgressFillCompleted.Invoke();
    screen->OnProgressFillCompleted.Invoke();
    ASSERT_TRUE(t.StepUntil([&] { return t.world->LevelLoaded.Value(); }));
    // A few more frames give a wrongly started second level time to appear before the count.
    t.host.StepFrames(5);
    EXPECT_EQ(SceneObject::FindObjectsOfType<LevelData>().size(), 1u) << "the fill hook loads once";
}

TEST_F(RoundTest, AnEndScreenWithoutAnimationClearsTheLevelAtItsShow) {
    ExpectLevelClearedOnOpenAndReloadedOnFill(*this, GuiController::AnimationType::None);
}

TEST_F(RoundTest, AnAnimatedEndScreenClearsTheLevelWhenItsOpenAnimationEnds) {
    ExpectLevelClearedOnOpenAndReloadedOnFill(*this, GuiController::AnimationType::CrossFade);
}

TEST_F(RoundTest, ContinueBeforeTheFillStillShowsTheLobbyOverTheEarnedLevel) {
    StartRound();
    game->LaunchRound().Result();
    game->GameEndConditionReached.Execute(true);
    // Past the 45 frames of the delay, so the finished level is already cleared and OpenLobby has
    // to bring the next one itself.
    host.StepFrames(50);
    ASSERT_FALSE(world->LevelLoaded.Value());
    bool done = false;
    // The coroutine takes the game and the flag as parameters because captures would live in the
    // temporary lambda, which is gone after the first suspension. Both referenced objects outlive
    // the wait below.
    [](MGame& g, bool& flag) -> Task<> {
        co_await g.OpenLobby(false, true);
        flag = true;
    }(*game, done)
                                    .Forget();
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(world->LevelLoaded.Value());
    EXPECT_NE(gui->TryGet<LobbyScreen>(), nullptr);
    EXPECT_EQ(gui->TryGet<GameEndScreen>(), nullptr);
    // The counters of the closed end screen fill later: the lobby's level stays the only one.
    if (auto* screen = game->ShownGameEndScreen()) screen->OnProgressFillCompleted.Invoke();
    host.Advance(1.0);
    EXPECT_EQ(SceneObject::FindObjectsOfType<LevelData>().size(), 1u);
}

TEST_F(RoundTest, ARestartKeepsTheLevelSendsNoCompletionAndGrantsNoDna) {
    StartRound();
    Ref<LevelData> level = world->CurrentLevel.Value();
    int rateChecks = 0;
    rateUs->RateUsCheck.Subscribe([&] { ++rateChecks; });
    game->LaunchRound().Result();
    // These 80 DNA belong to the interrupted round: the restart clears them without adding them to
    // the total.
    game->CollectedDnaOnLvl.SetValue(80);
    TakeLog();
    game->OpenLobby(true, false).Forget();
    host.Advance(2.5);
    EXPECT_TRUE(level) << "the lobby shows over the interrupted level";
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 0);
    EXPECT_EQ(data->CollectedDna.Value(), 0);
    // The lobby's show is the sole round line, so neither a levelCompleted event nor a vibration
    // was sent.
    EXPECT_EQ(RoundLines(), Lines{"Log: " + Gray("Show GUI: LobbyScreen with mode Screen")});
    EXPECT_EQ(rateChecks, 0);
    // The round is no longer bound: its end reaches nothing.
    game->GameEndConditionReached.Execute(true);
    host.Advance(1.0);
    EXPECT_EQ(gui->TryGet<GameEndScreen>(), nullptr);

    // After a won round that was not a restart the lobby asks the rate-us rule.
    game->LaunchRound().Result();
    game->GameEndConditionReached.Execute(true);
    // Two seconds let the end screen open before the lobby is asked for.
    host.Advance(2.0);
    game->OpenLobby(false, true).Forget();
    host.Advance(2.5);
    EXPECT_EQ(rateChecks, 1);
}

TEST_F(RoundTest, TheLobbyWaitsForALoadInProgress) {
    StartRound();
    // The level from StartRound is removed first, so the count at the end sees just the load
    // started here.
    world->ClearLevel();
    host.Step();
    // The task is kept and not waited for, so that OpenLobby meets a load still under way.
    auto load = world->LoadLevel(data->CurrentRegion(), data->CurrentRegionLevel());
    game->OpenLobby(false, false).Forget();
    ASSERT_TRUE(StepUntil([&] { return gui->TryGet<LobbyScreen>() != nullptr; }));
    // The lobby appears after the load has finished, and the single level shows that it did not
    // start one of its own.
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_EQ(SceneObject::FindObjectsOfType<LevelData>().size(), 1u);
}

}  // namespace

namespace {

TEST_F(RoundTest, ARoundEndWaitingForItsScreenDiesWithTheGameManager) {
    StartRound();
    game->LaunchRound().Result();
    game->GameEndConditionReached.Execute(true);
    // Ten of the delay's 45 frames, so the end is still waiting when the managers are destroyed.
    host.StepFrames(10);
    Object::Destroy(managers.get());
    // Runs well past the moment at which the screen would have opened; the pending wait must end
    // without an error.
    host.Advance(2.0);
    EXPECT_EQ(TakeLogWith("Error"), Lines{});
    // Passing true extends the search to inactive objects, so a screen that was created but hidden
    // would be found too.
    EXPECT_TRUE(SceneObject::FindObjectsOfType<GameEndScreen>(true).empty());
}

}  // namespace

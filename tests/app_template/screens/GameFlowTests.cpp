// The game driven by touches at the buttons' screen positions: the lobby's play button starts a round,
// and after a won round the end screen's continue button brings the lobby of the next level.
#include <gtest/gtest.h>

#include "app_template/level/LevelData.h"
#include "app_template/screens/GameEndScreen.h"
#include "app_template/screens/GameScreen.h"
#include "app_template/screens/SpecialButton.h"
#include "tests/app_template/screens/ScreensFixture.h"

using namespace platform;
using namespace screenstests;

namespace {

TEST_F(ScreensTest, PlayThenContinueAfterAWinBringsTheLobbyOfTheNextLevel) {
    StartInLobby();
    host.Advance(2.0);
    auto* lobby = Shown<LobbyScreen>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(world->CurrentLevel.Value()->sceneObject()->name(), "Green_1 (Clone)");

    Tap(*lobby->_playBtn);
    ASSERT_NE(Shown<GameScreen>(), nullptr);
    EXPECT_TRUE(game->ActiveGameplay.Value());

    game->DnaOnLvl.SetValue(300);
    game->CollectedDnaOnLvl.SetValue(120);  // Green level 0 needs 100
    game->GameEndConditionReached.Execute(true);
    ASSERT_TRUE(StepUntil([&] { return Shown<GameEndScreen>() != nullptr; }, 2));
    auto* end = Shown<GameEndScreen>();
    host.Advance(1.5);
    EXPECT_EQ(end->_dnaCountTxt->text(), "+120");
    EXPECT_EQ(Shown<TopPanel>()->_levelProgressText->text(), "LEVEL 2");

    Tap(*end->_continueButton);
    ASSERT_TRUE(StepUntil([&] { return Shown<LobbyScreen>() != nullptr; }, 4));
    lobby = Shown<LobbyScreen>();
    EXPECT_EQ(data->CurrentRegionLevel(), 1);
    ASSERT_TRUE(world->CurrentLevel.Value());
    EXPECT_EQ(world->CurrentLevel.Value()->sceneObject()->name(), "Green_2 (Clone)");
    EXPECT_EQ(lobby->_dnaCountTxt->text(), "+120") << "the lobby shows the round's reward";
    EXPECT_EQ(game->CollectedDnaOnLvl.Value(), 0);
}

}  // namespace

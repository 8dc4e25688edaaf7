#pragma once
// The round flow's fixture: the game fixture with its levels written and loaded, vibrations on, and a
// player in the level whose state machine records the states it enters.
#include <memory>
#include <string>

#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/async/Task.h"
#include "tests/support/GameFixture.h"
#include "ui_kit/gui/MGui.h"

namespace roundtests {

using namespace gametesting;

struct RoundTest : GameTest {
    // The bare screens: the round flow's timing does not depend on the screens' own animations.
    RoundTest() { guiTemplates = ScreenTemplates(); }
    // Loads the level of the stored region and region level and waits for it.
    void LoadLevel() {
        auto task = world->LoadLevel(data->CurrentRegion(), data->CurrentRegionLevel());
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); })) << ::testing::PrintToString(TakeLog());
        task.Result();
        ASSERT_TRUE(world->CurrentLevel.Value()) << ::testing::PrintToString(TakeLog());
    }
    // A player in the current level, its machine in a first idle state.
    Vornek::Tuv_Tamplate::Components::CPlayer* AddPlayer() {
        LevelData* level = world->CurrentLevel.Value().get();
        auto object = platform::SceneObject::Create("Player");
        object->transform().SetParent(&level->transform(), false);
        auto* player = object->AddComponent<Vornek::Tuv_Tamplate::Components::CPlayer>();
        player->StateMachine = std::make_shared<Vornek::PlayerStateMachine::StateMachineForPlayer>();
        player->StateMachine->Initialize(std::make_shared<Vornek::PlayerStateMachine::PlayerState>(
            platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer>(player)));
        player->CanMove.SetValue(true);
        level->_player = player;
        return player;
    }
    void StartRound() {
        Start();
        vibrations->VibrationsEnabled.SetValue(true);
        LoadLevel();
        TakeLog();
    }
    // The names of the GUIs in the stack, bottom to top.
    Lines Stack() const {
        Lines names;
        for (GuiControllerBase* c : gui->StackControllers())
            names.push_back(c->IsAlive() ? c->sceneObject()->name() : "(destroyed)");
        return names;
    }
    // The log lines of the round: GUI shows, vibrations, publisher events and the game's own lines.
    Lines RoundLines() {
        Lines lines;
        for (const std::string& line : TakeLog())
            if (line.find("Show GUI") != std::string::npos || line.find("[Vibrations]") != std::string::npos ||
                line.find("PublisherSdk") != std::string::npos || line.find("[MGame]") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

}  // namespace roundtests

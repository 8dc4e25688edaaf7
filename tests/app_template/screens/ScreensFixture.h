#pragma once
// The screens' fixture: the game fixture with the game's own GUI templates and test levels, a level
// loaded, the top panel and the lobby shown as start-up shows them, and touches injected at the
// screen positions of UI objects (the centre of their rectangle; a root canvas's world space is the
// screen in pixels).
#include <functional>
#include <string>

#include "app_template/app_core/M.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/TopPanel.h"
#include "architecture/sound/MSound.h"
#include "architecture/vibration/MVibrations.h"
#include "gameplay/world/MWorld.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "tests/support/InputInjector.h"
#include "ui_kit/gui/MGui.h"

namespace screenstests {

using namespace gametesting;

struct ScreensTest : GameTest {
    explicit ScreensTest(bool development = true, bool rendering = false, const std::filesystem::path& dataDir = {})
        : GameTest(development, rendering, dataDir) {
        assets.Link("Resources/Sounds");
    }

    platform::testing::InputInjector touches;

    // Build with a click sound configured (a clip of about a second, so that the sounds a test starts are
    // still playing when it counts them), then bind the persisted switches to the sound and vibration
    // managers as start-up does (vibrations log what they play).
    void StartGame() {
        WriteLevels();
        Build([this] {
            sound->_soundsConfig->sounds["UIButtonClick"] =
                AudioClipParameters{platform::Resources::Load<platform::AudioClip>("Sounds/LevelFailed"), 1};
        });
        data->VibrationEnabled.Subscribe([this](bool on) { vibrations->VibrationsEnabled.SetValue(on); });
        data->SoundEnabled.Subscribe([this](bool on) {
            sound->SoundEnabled.SetValue(on);
            sound->MusicEnabled.SetValue(on);
        });
        host.log().Clear();
    }
    // Start with the stored level loaded and the top panel and the lobby shown, their openings done;
    // `beforeLobby` runs once the managers are registered.
    void StartInLobby(const std::function<void()>& beforeLobby = {}) {
        StartGame();
        LoadLevel();
        if (beforeLobby) beforeLobby();
        M::Gui->TryGetOrCreate<TopPanel>(DisplayMode::Persistent);
        M::Gui->TryGetOrCreate<LobbyScreen>(DisplayMode::Screen);
        host.Advance(0.5);
    }
    void LoadLevel() {
        auto task = world->LoadLevel(data->CurrentRegion(), data->CurrentRegionLevel());
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); })) << ::testing::PrintToString(TakeLog());
        task.Result();
    }
    // The centre of the object's rectangle on the screen, in pixels from the bottom left.
    static platform::Vector2 ScreenCentre(const platform::Component& part) {
        const auto* rect = platform::ui::RectTransform::Of(*part.sceneObject());
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // A finger down and up again on the object, a frame each, then `frames` more frames.
    void Tap(const platform::Component& part, int frames = 1) {
        const platform::Vector2 at = ScreenCentre(part);
        touches.TouchDown(0, at);
        host.Step();
        touches.TouchUp(0, at);
        host.StepFrames(1 + frames);
    }
    template <class T>
    T* Shown() {
        return gui->TryGet<T>();
    }
    // Sounds playing now (a click sound plays for a moment).
    static int SoundsPlaying() { return platform::Audio::activeChannelCount(); }
    // The vibration and GUI lines of the log since the last call.
    Lines Feedback() { return TakeLogWith("[Vibrations]"); }
};

// One run of the game for tests that run it more than once on one persisted store (a process restart).
struct GameRun : ScreensTest {
    explicit GameRun(const std::filesystem::path& dataDir) : ScreensTest(true, false, dataDir) {}
    void TestBody() override {}
};

}  // namespace screenstests

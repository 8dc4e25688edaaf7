// The shipped game played through a round by touches: the first scene as evo starts it, the lobby's
// play button tapped, then the joystick steered from food to food until the countdown wins the round,
// with at least one evolution on the way; the persisted store then holds the round's DNA. Headless,
// and again in an off-screen window as far as the first evolution (software GL draws every frame, and
// the rest of the round is the headless run's), writing screenshots of the lobby, the round and the
// evolution (round-play-lobby.png, -round.png, -evolution.png in the folder EVO_SCREENSHOT_DIR names,
// when it is set). The arm64 suite leaves the windowed run out: GL through an emulated CPU is too slow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_template/AppTemplateTypes.h"
#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/M.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/LobbyScreen.h"
#include "app_template/screens/SpecialButton.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/enemies/CEnemy.h"
#include "gameplay/fence/CDestructible.h"
#include "gameplay/food/CFood.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "tests/support/InputInjector.h"
#include "tests/support/MissingDevice.h"
#include "tests/support/TestHost.h"
#include "tools/autoplay/Steering.h"
#include "ui_kit/gui/MGui.h"

using namespace platform;
using platform::testing::InputInjector;
using platform::ui::Button;

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

namespace {

constexpr double kFrame = 1.0 / 60;

class RoundPlay {
public:
    explicit RoundPlay(bool windowed) {
        RegisterGameplayTypes();
        // One store per test: the suite's tests run side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        data = std::filesystem::temp_directory_path() /
               ("evo-round-play-" + std::string(test ? test->name() : "none") + "-" + std::to_string(windowed));
        std::filesystem::remove_all(data);
        if (windowed) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            WindowOptions options;
            options.width = 540;
            options.height = 960;
            options.hidden = true;
            options.vsync = false;
            window = Window::Open(options, windowError);
            if (window) KeepGlDriversLoaded();
        }
        EngineOptions options;
        options.headless = !windowed;
        options.seed = 11;
        options.assetsDir = platform::testing::AssetsDir();
        options.dataDir = data;
        engine = std::make_unique<Engine>(options);
    }
    ~RoundPlay() {
        engine->Shutdown();
        engine.reset();
        window.reset();
        std::filesystem::remove_all(data);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->RunFrame(kFrame);
    }
    template <class F>
    bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("EVO_SCREENSHOT_DIR");
        if (!window || !dir) return;
        std::string error;
        if (!RenderPipeline::Current()->CaptureScreenshot(std::filesystem::path(dir) / ("round-play-" + name + ".png"),
                                                          error))
            ADD_FAILURE() << error;
    }
    Vornek::Tuv_Tamplate::Components::CPlayer* Player() const {
        LevelData* level = M::World ? M::World->CurrentLevel.Value().get() : nullptr;
        return level ? level->Player().get() : nullptr;
    }
    // The first live object of type T on an object of that name.
    template <class T>
    T* Find(const std::string& name) const {
        for (T* found : SceneObject::FindObjectsOfType<T>())
            if (found->objectName() == name) return found;
        return nullptr;
    }
    // A touch down and up at the middle of the object's rectangle, as a finger taps it.
    void Tap(SceneObject& object) {
        auto* rect = object.GetComponent<ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.name();
        const auto corners = rect->GetWorldCorners();
        const Vector2 at((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        inject.TouchDown(0, at);
        Step(2);
        inject.TouchUp(0, at);
        Step(2);
    }
    // Where the scripted player steers: towards what the form may eat, away from what may eat it.
    evo::autoplay::Steering steering;

    std::filesystem::path data;
    std::unique_ptr<Window> window;
    std::string windowError;
    std::unique_ptr<Engine> engine;
    InputInjector inject;
};

void PlayARound(bool windowed) {
    RoundPlay game(windowed);
    if (windowed && !game.window) EVO_MISSING_DEVICE() << "no off-screen window: " << game.windowError;
    ASSERT_TRUE(game.engine->LoadFirstScene("Loader"));
    ASSERT_TRUE(game.StepUntil([] { return AppCore::AppInitialized().Value(); }, 20)) << "the start-up ended";
    game.Step(90);  // the loader fades out
    ASSERT_TRUE(M::World->LevelLoaded.Value());

    // A first start asks for consent: its Accept button, then the lobby's play button, tapped where they
    // are drawn.
    if (Button* accept = game.Find<Button>("Accept")) game.Tap(*accept->sceneObject());
    ASSERT_FALSE(sdk::PublisherSdk::isConsentDialogShown());
    game.Shot("lobby");
    LobbyScreen* lobby = M::Gui->TryGet<LobbyScreen>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->_playBtn);
    game.Tap(*lobby->_playBtn->sceneObject());
    ASSERT_TRUE(game.StepUntil([] { return M::Tools->PlayerWasBorn.Value(); }, 5)) << "the round did not start";
    const int startForm = M::Game->PlayerDinoLvlInGame.Value();

    // Steer from food to food: the joystick's x and y are the world's x and z.
    bool won = false;
    M::Game->GameEndConditionReached.Subscribe([&won](bool victory) { won = victory; });
    const Vector2 centre(270, 320);
    game.inject.TouchDown(0, centre);
    game.Step();
    bool shotRound = false, shotEvolution = false;
    for (int frame = 0; frame < 80 * 60 && !won; ++frame) {
        Vector3 direction;
        if (game.Player() && game.steering.Direction(*game.Player(), direction))
            game.inject.TouchMove(0, centre + Vector2(direction.x, direction.z) * 120.0f);
        game.Step();
        if (!shotRound && frame == 8 * 60) game.Shot("round"), shotRound = true;
        if (!shotEvolution && M::Game->PlayerDinoLvlInGame.Value() > startForm) {
            game.Step(12);  // into the bounce of the new form
            game.Shot("evolution");
            shotEvolution = true;
            if (windowed) break;
        }
    }
    game.inject.TouchUp(0, centre);
    EXPECT_GT(M::Game->PlayerDinoLvlInGame.Value(), startForm) << "no evolution on the way";
    if (windowed) return;
    ASSERT_TRUE(won) << "the countdown did not win the round";
    const int collected = M::Game->CollectedDnaOnLvl.Value();
    EXPECT_GT(collected, 0);

    // The end of the round credits its DNA to the persisted total.
    ASSERT_TRUE(game.StepUntil([&] { return M::Data->CollectedDna.Value() == collected; }, 5));
    EXPECT_EQ(PersistentStore::GetInt("CollectedDna", -1), collected);
}

// The first Green level again, steered from food to food to the first evolution, then straight into the
// nearest enemy that can eat the new form (the guard beyond the fallen fence): it chases, bites, and the
// round is lost 3 s later, and its DNA is credited to the persisted total as after any round.
TEST(RoundPlay, AHeadlessRoundIsLostByWalkingIntoAGuard) {
    RoundPlay game(false);
    ASSERT_TRUE(game.engine->LoadFirstScene("Loader"));
    ASSERT_TRUE(game.StepUntil([] { return AppCore::AppInitialized().Value(); }, 20));
    game.Step(90);
    if (Button* accept = game.Find<Button>("Accept")) game.Tap(*accept->sceneObject());
    LobbyScreen* lobby = M::Gui->TryGet<LobbyScreen>();
    ASSERT_TRUE(lobby && lobby->_playBtn);
    game.Tap(*lobby->_playBtn->sceneObject());
    ASSERT_TRUE(game.StepUntil([] { return M::Tools->PlayerWasBorn.Value(); }, 5));
    const int startForm = M::Game->PlayerDinoLvlInGame.Value();
    std::vector<bool> results;
    M::Game->GameEndConditionReached.Subscribe([&results](bool victory) { results.push_back(victory); });

    const Vector2 centre(270, 320);
    auto steer = [&](Vector3 to) {
        to -= game.Player()->transform().position();
        to.y = 0;
        const Vector3 push = to.magnitude() > 1e-3f ? to.normalized() * 120.0f : Vector3::zero();
        game.inject.TouchMove(0, centre + Vector2(push.x, push.z));
    };
    game.inject.TouchDown(0, centre);
    game.Step();
    for (int frame = 0; frame < 40 * 60 && M::Game->PlayerDinoLvlInGame.Value() == startForm; ++frame) {
        Vector3 direction;
        if (game.Player() && game.steering.Direction(*game.Player(), direction))
            game.inject.TouchMove(0, centre + Vector2(direction.x, direction.z) * 120.0f);
        game.Step();
    }
    ASSERT_GT(M::Game->PlayerDinoLvlInGame.Value(), startForm) << "no evolution";
    ASSERT_TRUE(results.empty());
    // Through the evolution, then into the guard.
    game.StepUntil([] { return M::Game->ActiveGameplay.Value() && M::Tools->PlayerWasBorn.Value(); }, 5);
    using Vornek::Quillmore::Components::CEnemy;
    for (int frame = 0; frame < 30 * 60 && results.empty(); ++frame) {
        CEnemy* hunter = nullptr;
        float best = 1e9f;
        auto* player = game.Player();
        if (player && player->IsAlive.Value()) {
            for (CEnemy* enemy : SceneObject::FindObjectsOfType<CEnemy>()) {
                if (!enemy->IsAlive() || !enemy->AllObjectTypes() ||
                    !MTools::CheckDinoFoodPreference(*enemy->AllObjectTypes(), *player->AllObjectTypes()))
                    continue;
                const float d = Vector3::Distance(enemy->transform().position(), player->transform().position());
                if (d < best) best = d, hunter = enemy;
            }
            if (hunter) steer(hunter->transform().position());
        }
        game.Step();
    }
    game.inject.TouchUp(0, centre);
    ASSERT_EQ(results, std::vector<bool>{false}) << "the round is lost (once)";
    EXPECT_FALSE(game.Player() && game.Player()->IsAlive.Value());
    const int collected = M::Game->CollectedDnaOnLvl.Value();
    ASSERT_TRUE(game.StepUntil([&] { return M::Data->CollectedDna.Value() == collected; }, 5));
    EXPECT_EQ(PersistentStore::GetInt("CollectedDna", -1), collected);
    EXPECT_FALSE(M::Game->RoundVictoryResult.Value());
}

// Screenshots of a chase in each region under its colour scheme (only when EVO_SCREENSHOT_DIR is set:
// nothing is checked here that the headless tests do not check). The player is put 6 units from the
// nearest enemy that can eat it and runs at it for a moment: the chase view, the danger arrow and the
// red outline show, with the outlines of the food it may eat nearby.
TEST(RoundPlay, ChaseScreenshotsInBothRegions) {
    if (!std::getenv("EVO_SCREENSHOT_DIR")) GTEST_SKIP() << "EVO_SCREENSHOT_DIR is not set";
    struct Shot {
        const char* name;
        int region, regionLevel, level;
    };
    for (const Shot& shot : {Shot{"green", 0, 1, 1}, Shot{"sahara", 1, 2, 5}}) {
        RoundPlay game(true);
        if (!game.window) EVO_MISSING_DEVICE() << "no off-screen window: " << game.windowError;
        ASSERT_TRUE(game.engine->LoadFirstScene("Loader"));
        ASSERT_TRUE(game.StepUntil([] { return AppCore::AppInitialized().Value(); }, 20));
        game.Step(90);
        // The level of the shot, loaded as the lobby's would be.
        M::Data->SetCurrentRegion(static_cast<MData::Regions>(shot.region));
        M::Data->SetCurrentRegionLevel(shot.regionLevel);
        M::Data->Level.SetValue(shot.level);
        M::World->ClearLevel();
        M::World->LoadLevel(M::Data->CurrentRegion(), M::Data->CurrentRegionLevel()).Forget();
        ASSERT_TRUE(game.StepUntil([] { return M::World->LevelLoaded.Value(); }, 5));
        game.Step(5);
        if (Button* accept = game.Find<Button>("Accept")) game.Tap(*accept->sceneObject());
        LobbyScreen* lobby = M::Gui->TryGet<LobbyScreen>();
        ASSERT_TRUE(lobby && lobby->_playBtn);
        game.Tap(*lobby->_playBtn->sceneObject());
        ASSERT_TRUE(game.StepUntil([] { return M::Tools->PlayerWasBorn.Value(); }, 5));
        game.Step(70);
        using Vornek::Quillmore::Components::CEnemy;
        auto* player = game.Player();
        CEnemy* hunter = nullptr;
        float best = 1e9f;
        for (CEnemy* enemy : SceneObject::FindObjectsOfType<CEnemy>()) {
            if (!MTools::CheckDinoFoodPreference(*enemy->AllObjectTypes(), *player->AllObjectTypes())) continue;
            const float d = Vector3::Distance(enemy->transform().position(), player->transform().position());
            if (d < best) best = d, hunter = enemy;
        }
        ASSERT_NE(hunter, nullptr);
        const Vector3 at = hunter->transform().position();
        const Vector3 from = at + Vector3(at.x > 0 ? -6.0f : 6.0f, 0.01f, 0);
        player->transform().SetPosition(from);
        const Vector2 centre(270, 320);
        game.inject.TouchDown(0, centre);
        game.Step();
        // Towards it until it chases, and a little longer while it comes (not yet within biting range).
        for (int frame = 0; (frame < 60 && hunter->DistToPlayer > 3.2f) || frame < 10; ++frame) {
            Vector3 to = hunter->transform().position() - game.Player()->transform().position();
            to.y = 0;
            const Vector3 push = to.normalized() * 60.0f;
            game.inject.TouchMove(0, centre + Vector2(push.x, push.z));
            game.Step();
        }
        game.inject.TouchUp(0, centre);
        game.Step(2);
        game.Shot(std::string("chase-") + shot.name);
    }
}

TEST(RoundPlay, AHeadlessRoundOfTheFirstGreenLevelIsWonAndItsDnaCredited) {
    PlayARound(false);
}

TEST(RoundPlay, TheSameRoundInAWindowToTheFirstEvolution) {
    PlayARound(true);
}

}  // namespace

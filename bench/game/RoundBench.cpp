// A simulated round frame (headless: the null renderer, no drawing) on the first Green level of the
// shipped game: the scene "GameProd" as the game starts it, its first level loaded, the egg broken
// and the player spawned as a round's start does, and the player running a small circle near its
// start point with the joystick held (so no food is eaten and nothing is spawned): the player's
// control, ray probes and ground pin, its animator and trigger contacts, the food's triggers, the
// caterpillars' agents and animators, the camera brain and every other system of the game.
// BM_StressRoundFrame: the same on a stress level of 500 food and 50 patrolling enemies.
// It reports the median frame as `median_ms` and the heap allocations of its timed frames (every
// malloc of the process; bench/support/AllocationCounter.h) as `allocs_per_frame` and
// `max_allocs_in_a_frame`; a timed frame that allocates fails it.
// Run from the repository's root (or with EVO_ASSETS set) so that the assets are found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app_template/AppTemplateTypes.h"
#include "app_template/app_core/M.h"
#include "app_template/configs/CoreConfig.h"
#include "app_template/configs/LevelsConfig.h"
#include "app_template/level/LevelData.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MTools.h"
#include "architecture/ArchitectureTypes.h"
#include "architecture/Managers.h"
#include "bench/support/FrameSamples.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/player/CPlayer.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderPipeline.h"
#include "tests/support/TestHost.h"

namespace {

using namespace platform;

// Starts the round within a frame (as the lobby's play button does), then holds the joystick and
// turns it a little every frame.
struct Driver : Behaviour {
    Ref<MInput> input;
    bool started = false;
    bool holding = false;
    float angle = 0;
    void OnUpdate() override {
        if (!started) {
            started = true;
            M::Game->ActiveGameplay.SetValue(true);
            M::Game->OnRoundStarted.Execute();
            M::Tools->StartRoundAfterTapPlayButton.Execute();
            return;
        }
        if (!input || !M::Tools->PlayerWasBorn.Value()) return;
        if (!holding) {
            holding = true;
            input->OnJoystickStart.Execute(Vector3::zero());
        }
        angle += 0.06f;
        input->_joystickValue = Vector3(std::cos(angle), std::sin(angle), 0);
        input->OnJoystickHold.Execute(input->_joystickValue);
    }
};

// The round's frames on the first Green level, or on the level `stress` in its place (loaded after the
// start-up's own first level, with a countdown long enough for the whole run).
void RoundFrames(benchmark::State& state, const char* stress) {
    LogCapture quiet;
    RegisterGameplayTypes();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "evo-bench-round";
    std::filesystem::remove_all(data);
    EngineOptions options;
    options.headless = true;
    options.seed = 7;
    options.assetsDir = platform::testing::AssetsDir();
    options.dataDir = data;
    Engine engine(options);
    if (!engine.LoadFirstScene("GameProd")) {
        state.SkipWithError("the scene GameProd did not load");
        return;
    }
    for (int i = 0; i < 600 && !(M::World && M::World->LevelLoaded.Value()); ++i) engine.RunFrame(1.0 / 60);
    if (!M::World || !M::World->LevelLoaded.Value()) {
        state.SkipWithError("the first level did not load");
        return;
    }
    if (stress) {
        M::Config->Core()->_secondsForTimer = 1e6f;
        M::Config->Levels()->Levels[Vornek::Quillmore::Enums::Regions::Green].levels[0] = stress;
        M::World->ClearLevel();
        M::World->LoadLevel(Vornek::Quillmore::Enums::Regions::Green, 0).Forget();
        for (int i = 0; i < 600 && !M::World->LevelLoaded.Value(); ++i) engine.RunFrame(1.0 / 60);
        if (!M::World->LevelLoaded.Value()) {
            state.SkipWithError("the stress level did not load");
            return;
        }
    }
    // No rendering: the frame plan of the null renderer is the renderer's cost, not the round's.
    RenderPipeline::SetCurrent(nullptr);
    auto* driver = SceneObject::Create("Driver")->AddComponent<Driver>();
    driver->input = Managers::Resolve<MInput>();
    for (int i = 0; i < 600; ++i) engine.RunFrame(1.0 / 60);
    LevelData* level = M::World->CurrentLevel.Value().get();
    if (!level || !level->Player() || !level->Player()->CanMove.Value()) {
        state.SkipWithError("the player did not spawn and run");
        return;
    }

    bench::TimeSteadyFrames(
        state, [&] { engine.RunFrame(1.0 / 60); }, "a steady round frame allocated", 200000);
    engine.Shutdown();
    std::filesystem::remove_all(data);
}
void BM_RoundFrame(benchmark::State& state) {
    RoundFrames(state, nullptr);
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// 500 food and 50 enemies patrolling on the navigation mesh (Levels/Bench_Stress, tools/content/levels.py).
void BM_StressRoundFrame(benchmark::State& state) {
    RoundFrames(state, "Bench_Stress");
}
BENCHMARK(BM_StressRoundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

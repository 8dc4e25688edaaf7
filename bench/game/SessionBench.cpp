// The game as a session plays it (tools/session: the shipped game from its first scene, scripted
// touches, 1/60 s frames), measured:
// - BM_StartToLobby: a fresh engine from the loader scene to the lobby shown (AppInitialized),
//   headless; per start, `median_ms`.
// - BM_LevelLoad/<region>: one level load of MWorld (the first level of the region), from the call to
//   LevelLoaded, headless, with the engine's frames running meanwhile; `median_ms`.
// - BM_RoundDrawCalls: draw calls of each frame of a round drawn by the GLES3 renderer in an off-screen
//   window (SDL's offscreen driver); `median_draw_calls`, `max_draw_calls`.
// - BM_TenRoundsPeakMemory: ten rounds played through, lobby to lobby, headless; the process's peak
//   resident memory (`peak_rss_mb`, getrusage) and the rounds won and lost. Run it on its own
//   (--benchmark_filter=BM_TenRoundsPeakMemory) so that the peak is these rounds' alone.
// Run from the repository's root (or with EVO_ASSETS set) so that the assets are found.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app_template/app_core/AppCore.h"
#include "app_template/app_core/M.h"
#include "bench/support/FrameSamples.h"
#include "gameplay/world/MWorld.h"
#include "platform/core/Log.h"
#include "platform/render/RenderPipeline.h"
#include "tools/session/ScriptedSession.h"

namespace {

using namespace platform;
using evo::tools::ScriptedSession;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

ScriptedSession::Options Headless(const char* name) {
    ScriptedSession::Options options;
    options.dataDir = std::filesystem::temp_directory_path() / name;
    return options;
}

void BM_StartToLobby(benchmark::State& state) {
    LogCapture quiet;
    std::vector<double> starts;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ScriptedSession session(Headless("evo-bench-start"));
            state.ResumeTiming();
            const auto start = Clock::now();
            if (!session.engine().LoadFirstScene("Loader")) {
                state.SkipWithError("the loader scene did not load");
                break;
            }
            while (!AppCore::AppInitialized().Value() && !AppCore::StartUpFailed().Value()) session.Step();
            starts.push_back(Ms(Clock::now() - start));
            state.PauseTiming();
            if (!AppCore::AppInitialized().Value()) {
                state.SkipWithError("the start-up stopped");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.counters["median_ms"] = bench::Median(starts);
}
BENCHMARK(BM_StartToLobby)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LevelLoad(benchmark::State& state) {
    LogCapture quiet;
    const auto region = static_cast<Vornek::Quillmore::Enums::Regions>(state.range(0));
    ScriptedSession session(Headless("evo-bench-level"));
    if (!session.StartToLobby()) {
        state.SkipWithError("the lobby did not come up");
        return;
    }
    std::vector<double> loads;
    for (auto _ : state) {
        M::World->ClearLevel();
        session.Step();
        const auto start = Clock::now();
        M::World->LoadLevel(region, 0).Forget();
        while (M::World->IsLevelLoadInProgress) session.Step();
        loads.push_back(Ms(Clock::now() - start));
        if (!M::World->LevelLoaded.Value()) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    state.counters["median_ms"] = bench::Median(loads);
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RoundDrawCalls(benchmark::State& state) {
    LogCapture quiet;
    ScriptedSession::Options options = Headless("evo-bench-draws");
    options.windowed = true;
    ScriptedSession session(options);
    if (!session.ok()) {
        state.SkipWithError(("no off-screen window: " + session.error()).c_str());
        return;
    }
    if (!session.StartToLobby() || !session.TapPlay()) {
        state.SkipWithError("the round did not start");
        return;
    }
    std::vector<double> draws, shadows, ui, visible;
    RenderStats most;
    for (auto _ : state) {
        // Ten seconds of the round, steered from food to food.
        session.PlayRound(
            [&](int) {
                const RenderStats& stats = RenderPipeline::Current()->stats();
                draws.push_back(stats.drawCalls);
                shadows.push_back(stats.shadowDrawCalls);
                ui.push_back(stats.uiDrawCalls);
                visible.push_back(stats.visibleRenderers);
                if (stats.drawCalls > most.drawCalls) most = stats;
            },
            10);
    }
    // The frame with the most draws, by pass.
    state.counters["most_shadow_draws"] = most.shadowDrawCalls;
    state.counters["most_ui_draws"] = most.uiDrawCalls;
    state.counters["most_particles"] = most.particles;
    state.counters["most_visible_renderers"] = most.visibleRenderers;
    state.counters["median_draw_calls"] = bench::Median(draws);
    state.counters["max_draw_calls"] = draws.empty() ? 0 : *std::max_element(draws.begin(), draws.end());
    state.counters["median_shadow_draws"] = bench::Median(shadows);
    state.counters["median_ui_draws"] = bench::Median(ui);
    state.counters["median_visible_renderers"] = bench::Median(visible);
}
BENCHMARK(BM_RoundDrawCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TenRoundsPeakMemory(benchmark::State& state) {
    LogCapture quiet;
    int won = 0, lost = 0;
    for (auto _ : state) {
        ScriptedSession session(Headless("evo-bench-rounds"));
        if (!session.StartToLobby()) {
            state.SkipWithError("the lobby did not come up");
            return;
        }
        for (int round = 0; round < 10; ++round) {
            if (!session.TapPlay()) {
                state.SkipWithError("a round did not start");
                return;
            }
            const ScriptedSession::Outcome outcome = session.PlayRound();
            if (outcome == ScriptedSession::Outcome::TimedOut) {
                state.SkipWithError("a round did not end");
                return;
            }
            (outcome == ScriptedSession::Outcome::Won ? won : lost) += 1;
            if (!session.ContinueToLobby()) {
                state.SkipWithError("the end screen did not lead back to the lobby");
                return;
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["won"] = won;
    state.counters["lost"] = lost;
}
BENCHMARK(BM_TenRoundsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

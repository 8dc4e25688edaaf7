// The cost of a steady frame of 1,000 running tweens, and proof that such a frame allocates
// nothing: every heap allocation of the process is counted (AllocationCounter.cpp), and a frame that
// allocates fails the benchmark.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace platform;

constexpr int kTweens = 1000;

// Runs frames until the timer stops and reports the allocations made inside the timed frames.
void RunFrames(benchmark::State& state, Engine& engine) {
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60);  // reach the steady state
    const long long before = bench::AllocationCount();
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    const long long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (allocations != 0) state.SkipWithError("a steady frame of running tweens allocated");
}

// Endless Yoyo moves of 1,000 transforms (each its own object).
void BM_FrameOfTransformTweens(benchmark::State& state) {
    LogCapture quiet;
    EngineOptions options;
    options.seed = 1;
    Engine engine(options);
    RegisterTweenTypes();
    engine.StartUp();
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(SceneObject::Create("t"));
        Tweens::LocalMove(objects.back()->transform(), {1, 2, 3}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_FrameOfTransformTweens)->Unit(benchmark::kMicrosecond);

// A mix: value tweens with update callbacks, shakes, and looping sequences of two tweens and a callback.
void BM_FrameOfMixedTweens(benchmark::State& state) {
    LogCapture quiet;
    EngineOptions options;
    options.seed = 1;
    Engine engine(options);
    RegisterTweenTypes();
    engine.StartUp();
    std::vector<Ref<SceneObject>> objects;
    std::vector<float> values(kTweens, 0.0f);
    long long updates = 0;
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(SceneObject::Create("m"));
        Transform& t = objects.back()->transform();
        switch (i % 3) {
            case 0:
                Tweens::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 10.0f, 2.0f)
                    .SetLoops(-1, LoopType::Restart)
                    .OnUpdate([&updates] { ++updates; });
                break;
            case 1:
                Tweens::ShakeScale(t, 3, 0.1f).SetLoops(-1);
                break;
            default: {
                Sequence s = Tweens::NewSequence();
                s.Append(Tweens::Scale(t, 2, 0.5f))
                    .AppendCallback([&updates] { ++updates; })
                    .Append(Tweens::Scale(t, 1, 0.5f));
                s.SetLoops(-1);
                break;
            }
        }
    }
    RunFrames(state, engine);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_FrameOfMixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

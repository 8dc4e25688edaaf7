// The cost of one frame per behaviour: N behaviours with an empty update callback, whole frames
// (BM_FrameWithEmptyBehaviours), and the same frames measured side by side with a bare loop of
// virtual calls over the same behaviours (BM_FrameAgainstBareLoop): each iteration times one frame,
// then one pass of `b->OnUpdate()` over a plain list of the behaviours, and the benchmark reports
// both per behaviour and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace platform;

struct Empty : Behaviour {
    void OnUpdate() override {}
};

// A second update-only type, so that no call site can guess the single target of the bare loop.
struct AlsoEmpty : Behaviour {
    void OnUpdate() override {}
};

struct World {
    LogCapture quiet;
    Engine engine{[] {
        EngineOptions options;
        options.seed = 1;
        return options;
    }()};
    std::vector<Ref<SceneObject>> objects;
    std::vector<Behaviour*> behaviours;

    explicit World(int count) {
        for (int i = 0; i < count; ++i) {
            objects.push_back(SceneObject::Create("b"));
            behaviours.push_back(i % 2 ? static_cast<Behaviour*>(objects.back()->AddComponent<AlsoEmpty>())
                                       : objects.back()->AddComponent<Empty>());
        }
        engine.RunFrame(1.0 / 60);
    }
};

void BM_FrameWithEmptyBehaviours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(count);
    for (auto _ : state) world.engine.RunFrame(1.0 / 60);
    state.counters["per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void BareLoop(const std::vector<Behaviour*>& behaviours) {
    for (Behaviour* b : behaviours) b->OnUpdate();
}

void BM_FrameAgainstBareLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    World world(count);
    std::vector<Behaviour*> list = world.behaviours;
    benchmark::DoNotOptimize(list.data());
    Clock::duration frames{}, bare{};
    for (auto _ : state) {
        const auto start = Clock::now();
        world.engine.RunFrame(1.0 / 60);
        const auto middle = Clock::now();
        BareLoop(list);
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        frames += middle - start;
        bare += end - middle;
    }
    const double calls = static_cast<double>(state.iterations()) * count;
    const double frameNs = std::chrono::duration<double, std::nano>(frames).count() / calls;
    const double bareNs = std::chrono::duration<double, std::nano>(bare).count() / calls;
    state.counters["frame_ns_per_behaviour"] = frameNs;
    state.counters["bare_ns_per_call"] = bareNs;
    state.counters["ratio"] = frameNs / bareNs;
}
BENCHMARK(BM_FrameAgainstBareLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

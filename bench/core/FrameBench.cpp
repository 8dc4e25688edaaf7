// The cost of one frame per behaviour: N behaviours with an empty update callback.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

// Times the engine's per-frame dispatch by giving it many objects whose update does nothing, so
// what remains is the overhead of reaching them.
struct Empty : platform::Behaviour {
    void OnUpdate() override {}
};

void BM_FrameWithEmptyBehaviours(benchmark::State& state) {
    platform::LogCapture quiet;
    platform::EngineOptions options;
    options.seed = 1;
    platform::Engine engine(options);
    const int count = static_cast<int>(state.range(0));
    std::vector<platform::Ref<platform::SceneObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(platform::SceneObject::Create("b"));
        objects.back()->AddComponent<Empty>();
    }
    // One untimed frame, so work done only on the first frame after creation is not measured.
    engine.RunFrame(1.0 / 60);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    // Inverted rate, so the counter is time per behaviour: a 1 ms frame over 10,000 gives 100 ns.
    state.counters["per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

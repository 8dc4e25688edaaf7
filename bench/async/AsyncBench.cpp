// One frame resuming 1,000 flows that wait a frame each, counting heap allocations made during
// the timed loop (bench/support/AllocationCounter.cpp counts every heap allocation of the process).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/async/AsyncTypes.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace platform;

// Measures engine frames that resume many waiting flows: long-lived tasks, tasks that end and are
// replaced each frame, and routines hosted by one behaviour. Each benchmark opens a Session,
// prepares its flows and hands Measure a callable that runs one frame. Measure calls it to warm
// up, then in the timed loop, and reports allocations per frame and time per flow.
constexpr int kFlows = 1000;

struct Session {
    LogCapture quiet;
    Engine engine{[] {
        EngineOptions options;
        options.seed = 1;
        return options;
    }()};
    // The member engine already exists when this body runs; the async types are registered after
    // its construction but before StartUp.
    Session() {
        RegisterAsyncTypes();
        engine.StartUp();
    }
};

template <class Frame>
void Measure(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 3; ++i) frame();  // warm up: queues and pools reach their size
    long long before = bench::AllocationCount();
    for (auto _ : state) frame();
    // Read before the counters are filled in, since inserting them can allocate and would be
    // charged to the frames.
    long long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The rate is flows per second and the inversion turns it into seconds per flow: 1,000
    // iterations in 0.1 s are 1,000,000 flows, so 100 ns each.
    state.counters["per_flow"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFlows,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The loop has no exit and holds the counter by reference, so the counter must outlive the task.
Task<> EveryFrame(long& counter) {
    while (true) {
        co_await NextFrame();
        ++counter;
    }
}

void BM_FrameResuming1000Tasks(benchmark::State& state) {
    Session session;
    long counter = 0;
    std::vector<Task<>> tasks;
    for (int i = 0; i < kFlows; ++i) tasks.push_back(EveryFrame(counter));
    Measure(state, [&] { session.engine.RunFrame(1.0 / 60); });
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameResuming1000Tasks)->Unit(benchmark::kMicrosecond);

Task<> OneFrame(long& counter) {
    co_await NextFrame();
    ++counter;
}

// Each frame 1,000 tasks end and 1,000 new ones start: the frames come from the pool.
void BM_FrameStartingAndEnding1000Tasks(benchmark::State& state) {
    Session session;
    long counter = 0;
    Measure(state, [&] {
        // The returned task is not kept, unlike those of EveryFrame, and starting the flows is
        // part of the timed frame.
        for (int i = 0; i < kFlows; ++i) OneFrame(counter);
        session.engine.RunFrame(1.0 / 60);
    });
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameStartingAndEnding1000Tasks)->Unit(benchmark::kMicrosecond);

struct Host : Behaviour {
    long counter = 0;
    Routine Loop() {
        while (true) {
            co_yield nullptr;
            ++counter;
        }
    }
};

void BM_FrameResuming1000Routines(benchmark::State& state) {
    Session session;
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    // All the routines run on one host and raise the same counter, so it grows by up to 1,000 a
    // frame.
    for (int i = 0; i < kFlows; ++i) StartRoutine(*host, host->Loop());
    Measure(state, [&] { session.engine.RunFrame(1.0 / 60); });
    benchmark::DoNotOptimize(host->counter);
}
BENCHMARK(BM_FrameResuming1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

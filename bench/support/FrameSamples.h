#pragma once
// What the game's and the engine's frame benchmarks share: the median of their samples, and the loop
// that times a steady frame once per benchmark iteration while it counts the frame's heap allocations
// (its executable links evo_bench_allocation_counter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "bench/support/AllocationCounter.h"

namespace bench {

// The middle sample (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

// Runs `frame` once per iteration and reports median_ms (of the first `kept` frames),
// allocs_per_frame and max_allocs_in_a_frame; a frame that allocates labels the run with `failure`
// (the figures stay in the report).
template <class Frame>
void TimeSteadyFrames(benchmark::State& state, Frame&& frame, const char* failure, size_t kept = 100000) {
    std::vector<double> frames;
    frames.reserve(kept);
    long long allocations = 0, most = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        const long long made = AllocationCount() - before;
        allocations += made;
        most = std::max(most, made);
        if (frames.size() < frames.capacity())
            frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(most);
    if (most != 0) state.SetLabel(failure);
}

}  // namespace bench

// Emission cost of the reactive layer: one value to 100 existing subscribers, counting heap
// allocations made during the timed loop (bench/support/AllocationCounter.cpp counts every one of the process).
#include <benchmark/benchmark.h>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace platform::rx;

// Shared by the subscription loops and the per_subscriber figure, so the two stay in step.
constexpr int kSubscribers = 100;

template <class Emit>
void Measure(benchmark::State& state, Emit&& emit) {
    // Emitted before the counter is read, so whatever a first emission allocates stays out of
    // allocs_per_emission.
    emit(0);  // warm up
    long long before = bench::AllocationCount();
    // Counts up from above the warm-up value, so no emission repeats the one before it.
    int i = 1;
    for (auto _ : state) emit(i++);
    long long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_emission"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // A rate, then inverted, gives seconds per delivered value: 1,000 emissions in 1 ms are
    // 100,000 deliveries, 10 ns each.
    state.counters["per_subscriber"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSubscribers,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SubjectEmissionTo100(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    for (int s = 0; s < kSubscribers; ++s) subject.Subscribe([&sum](int v) { sum += v; });
    Measure(state, [&](int v) { subject.OnNext(v); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SubjectEmissionTo100);

void BM_PropertyChangeTo100(benchmark::State& state) {
    ReactiveProperty<int> property(0);
    long sum = 0;
    for (int s = 0; s < kSubscribers; ++s) property.Subscribe([&sum](int v) { sum += v; });
    Measure(state, [&](int v) { property.SetValue(v); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PropertyChangeTo100);

// Each subscriber gets its own Where and Select, so one OnNext runs 100 filters and 100
// projections. Measure counts up from 0 and the filter passes those values: a 3 reaches each final
// lambda as 6 and adds 600 to sum.
void BM_OperatorChainEmissionTo100(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    for (int s = 0; s < kSubscribers; ++s)
        subject.Where([](int v) { return v >= 0; }).Select([](int v) { return v * 2; }).Subscribe([&sum](int v) {
            sum += v;
        });
    Measure(state, [&](int v) { subject.OnNext(v); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_OperatorChainEmissionTo100);

}  // namespace

BENCHMARK_MAIN();

// The cost of one call of RunOrderedJobs beside the work it shares: generation runs
// some thirty such calls per configuration, an edit in the window as many again.
//
// BM_OrderedJobsCall: one call of `jobs` jobs on `threads` lanes, each job a few
// microseconds of arithmetic (the work done on one thread, `work_us`, is reported
// beside the wall-clock time per call). Calls follow one another as generation's
// steps do.
//
// BM_OrderedJobsNested: a call of 8 jobs on 8 lanes each of whose jobs makes a call
// of 16 jobs on 2 lanes (as an analysis of configurations side by side shares each
// one's steps): the inner calls get on with the lanes that are free.
#include "model/ParallelJobs.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {

// About `steps` dependent multiply-adds: a job's own work, kept from the optimiser.
double Spin(int steps, double seed)
{
    double x = seed;
    for (int i = 0; i < steps; ++i) x = x * 0.999999 + 1e-9;
    return x;
}

constexpr int kStepsPerJob = 4000; // a few microseconds

void BM_OrderedJobsCall(benchmark::State& state)
{
    const int jobs = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    std::atomic<double> sink{0.0};
    for (auto _ : state) {
        RunOrderedJobs(
            jobs, threads, [&](int job, int) { sink.store(Spin(kStepsPerJob, job), std::memory_order_relaxed); },
            [](int) { return true; });
    }
    benchmark::DoNotOptimize(sink.load());
    const auto start = std::chrono::steady_clock::now();
    double x = 0.0;
    for (int job = 0; job < jobs; ++job) x += Spin(kStepsPerJob, job);
    benchmark::DoNotOptimize(x);
    state.counters["work_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(BM_OrderedJobsCall)
    ->ArgNames({"jobs", "threads"})
    ->Args({8, 2})
    ->Args({8, 8})
    ->Args({64, 8})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_OrderedJobsNested(benchmark::State& state)
{
    std::atomic<double> sink{0.0};
    for (auto _ : state) {
        RunOrderedJobs(
            8, 8,
            [&](int, int) {
                RunOrderedJobs(
                    16, 2, [&](int job, int) { sink.store(Spin(kStepsPerJob, job), std::memory_order_relaxed); },
                    [](int) { return true; });
            },
            [](int) { return true; });
    }
    benchmark::DoNotOptimize(sink.load());
}
BENCHMARK(BM_OrderedJobsNested)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

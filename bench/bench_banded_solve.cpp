// The banded solve beside OpenBLAS's banded Cholesky (LAPACK dpbtrf + dpbtrs, tuned
// kernels, one thread) on the very same band memory: our store's rows are LAPACK's
// lower band columns.
#include "analysis/BandedSolver.h"
#include "support/SyntheticModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

extern "C" {
void openblas_set_num_threads(int threads);
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab, const int* ldab,
             double* b, const int* ldb, int* info);
}

namespace {

void BM_SolveBanded(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int hb = static_cast<int>(state.range(1));
    const int lc = static_cast<int>(state.range(2));
    CBandMatrix base;
    MakeBand(base, n, hb);
    for (auto _ : state) {
        state.PauseTiming();
        CBandMatrix K = base;
        CRowMatrix P, X;
        P.Allocate(n + 1, lc + 1);
        X.Allocate(n + 1, lc + 1);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= lc; ++c) P(r, c) = 1.0;
        state.ResumeTiming();
        SolveBanded(K, P, X, {}, 1, lc, nullptr);
        benchmark::DoNotOptimize(X.Row(1));
    }
}

void BM_LapackBanded(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int hb = static_cast<int>(state.range(1));
    const int lc = static_cast<int>(state.range(2));
    CBandMatrix base;
    MakeBand(base, n, hb);
    openblas_set_num_threads(1);
    for (auto _ : state) {
        state.PauseTiming();
        CBandMatrix K = base;
        std::vector<double> b(static_cast<std::size_t>(n) * static_cast<std::size_t>(lc), 1.0);
        state.ResumeTiming();
        const int kd = hb - 1, ldab = hb;
        int info = 0;
        dpbtrf_("L", &n, &kd, K.Data(), &ldab, &info);
        dpbtrs_("L", &n, &kd, &lc, K.Data(), &ldab, b.data(), &n, &info);
        benchmark::DoNotOptimize(b.data());
    }
}

// The factorisation alone, beside dpbtrf alone.
void BM_FactorBanded(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int hb = static_cast<int>(state.range(1));
    CBandMatrix base;
    MakeBand(base, n, hb);
    CBandSolver solver;
    std::vector<char> pivots;
    for (auto _ : state) {
        state.PauseTiming();
        CBandMatrix K = base;
        state.ResumeTiming();
        solver.Factor(K, {}, pivots, nullptr, static_cast<int>(state.range(2)));
        benchmark::DoNotOptimize(K.Data());
    }
}

void BM_LapackFactor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int hb = static_cast<int>(state.range(1));
    CBandMatrix base;
    MakeBand(base, n, hb);
    openblas_set_num_threads(1);
    for (auto _ : state) {
        state.PauseTiming();
        CBandMatrix K = base;
        state.ResumeTiming();
        const int kd = hb - 1, ldab = hb;
        int info = 0;
        dpbtrf_("L", &n, &kd, K.Data(), &ldab, &info);
        benchmark::DoNotOptimize(K.Data());
    }
}

// The substitutions alone against one factor: lc load cases, solved columnsPerCall at
// a time (1: one by one; lc: as one group), on one thread.
void BM_SubstituteBanded(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int hb = static_cast<int>(state.range(1));
    const int lc = static_cast<int>(state.range(2));
    const int perCall = static_cast<int>(state.range(3));
    CBandMatrix K;
    MakeBand(K, n, hb);
    CBandSolver solver;
    std::vector<char> pivots;
    solver.Factor(K, {}, pivots, nullptr);
    CRowMatrix P, X;
    P.Allocate(n + 1, lc + 1);
    X.Allocate(n + 1, lc + 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= lc; ++c) P(r, c) = 1.0 + 0.001 * c;
        state.ResumeTiming();
        for (int c = 1; c <= lc; c += perCall) solver.Solve(K, pivots, P, X, c, std::min(lc, c + perCall - 1));
        benchmark::DoNotOptimize(X.Row(1));
    }
}

// The same lc load cases shared among threads in contiguous ranges, each range
// solved as one group on a thread of its own (wall clock and the process's CPU).
void BM_SubstituteThreads(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int hb = static_cast<int>(state.range(1));
    const int lc = static_cast<int>(state.range(2));
    const int threads = static_cast<int>(state.range(3));
    CBandMatrix K;
    MakeBand(K, n, hb);
    std::vector<char> pivots;
    CBandSolver().Factor(K, {}, pivots, nullptr);
    CRowMatrix P, X;
    P.Allocate(n + 1, lc + 1);
    X.Allocate(n + 1, lc + 1);
    std::vector<CBandSolver> solvers(static_cast<std::size_t>(threads));
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= lc; ++c) P(r, c) = 1.0 + 0.001 * c;
        state.ResumeTiming();
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] {
                solvers[static_cast<std::size_t>(t)].Solve(K, pivots, P, X, 1 + lc * t / threads, lc * (t + 1) / threads);
            });
        for (std::thread& t : running) t.join();
        benchmark::DoNotOptimize(X.Row(1));
    }
}

} // namespace

// Equations and half-bandwidths of synthetic towers of about 500, 2,000 and 5,000
// joints (truss: 3 per joint; frame: 6 per joint), with 1 and 40 load cases.
#define BAND_CASES                                                                                             \
    Args({1500, 60, 1})->Args({1500, 60, 40})->Args({6000, 90, 1})->Args({6000, 90, 40})->Args({15000, 120, 1}) \
        ->Args({30000, 240, 1})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SolveBanded)->BAND_CASES;
BENCHMARK(BM_LapackBanded)->BAND_CASES;
#define FACTOR_CASES                                                                                          \
    Args({1500, 60, 1})->Args({6000, 90, 1})->Args({15000, 120, 1})->Args({30000, 240, 1})->Args({20000, 600, 1}) \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FactorBanded)->FACTOR_CASES;
// A frame-sized band's factorisation on 1, 4 and 8 threads (wall-clock).
BENCHMARK(BM_FactorBanded)->Name("BM_FactorThreads")->Args({20000, 600, 1})->Args({20000, 600, 4})->Args({20000, 600, 8})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LapackFactor)->FACTOR_CASES;
// The 16,000-joint towers' bands (truss: 144,036 x 321; frame: 96,000 x 733) with 3 and
// 8 load cases, one by one, in pairs and as one group.
BENCHMARK(BM_SubstituteBanded)
    ->Args({144036, 321, 3, 1})->Args({144036, 321, 3, 2})->Args({144036, 321, 3, 3})->Args({96000, 733, 3, 1})->Args({96000, 733, 3, 3})
    ->Args({96000, 733, 8, 1})->Args({96000, 733, 8, 8})->Unit(benchmark::kMillisecond);
// 3 load cases of the truss's band on 1, 2 and 3 threads (a group of 3; 2 + 1; one each).
BENCHMARK(BM_SubstituteThreads)
    ->Args({144036, 321, 3, 1})->Args({144036, 321, 3, 2})->Args({144036, 321, 3, 3})->UseRealTime()
    ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

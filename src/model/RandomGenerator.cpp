#include "model/RandomGenerator.h"

#include <mutex>

namespace {

// Park-Miller shuffle state of the one-argument GetRandomUniform: one per
// thread, so a run on a worker draws its own sequence, untouched by a run on
// another thread.
constexpr int kShuffleSize = 32;
thread_local RandomUniformState t_uniform;

void ParkMillerStep(std::int32_t& s)
{
    const std::int32_t k = s / 127773;
    s = 16807 * (s - k * 127773) - 2836 * k;
    if (s < 0) s += 2147483647;
}

// The seed generator keeps its own state so it yields 15 bits whatever rand()
// of the C library returns; the constants are the portable rand() of the C
// standard's example.
std::mutex g_seedMutex;
std::uint32_t g_seedState = 1;

int NextFifteenBits()
{
    std::lock_guard lock(g_seedMutex);
    g_seedState = g_seedState * 1103515245u + 12345u;
    return static_cast<int>((g_seedState / 65536u) % 32768u);
}

} // namespace

int GetRandomSeed()
{
    const int r = NextFifteenBits();
    return static_cast<int>(r / 32767.0 * 64999 + 1);
}

void SeedRandomSeed(unsigned int seed)
{
    std::lock_guard lock(g_seedMutex);
    g_seedState = seed;
}

double GetRandomUniform(std::int32_t& seed, RandomUniformState& state)
{
    if (seed <= 0 || state.LastOutput == 0) {
        // Widened so that the most negative seed cannot overflow; the modulus
        // itself would stall the generator at 0, so it starts at 1 instead.
        std::int64_t start = -static_cast<std::int64_t>(seed);
        if (start < 1 || start >= 2147483647) start = 1;
        seed = static_cast<std::int32_t>(start);
        for (int j = kShuffleSize + 7; j >= 0; --j) {
            ParkMillerStep(seed);
            if (j < kShuffleSize) state.Shuffle[j] = seed;
        }
        state.LastOutput = state.Shuffle[0];
    }
    ParkMillerStep(seed);
    const int j = state.LastOutput / 67108864;
    state.LastOutput = state.Shuffle[j];
    state.Shuffle[j] = seed;
    const double result = state.LastOutput * (1.0 / 2147483647);
    constexpr double kLargest = 1.0 - 1.2e-7;
    return result > kLargest ? kLargest : result;
}

double GetRandomUniform(std::int32_t& seed) { return GetRandomUniform(seed, t_uniform); }

#pragma once
// The random number sources of the capacity variation analysis. The seed
// generator is shared by all threads (under a lock); the uniform generator's
// shuffle table belongs to the calling thread.

#include <cstdint>

// 1..65000 from the program's own 15-bit generator (seeded by SeedRandomSeed).
int GetRandomSeed();
void SeedRandomSeed(unsigned int seed);
// The shuffle table and last output word of one uniform sequence, for a user
// that owns its sequence (each capacity variation analysis owns one).
struct RandomUniformState {
    std::int32_t Shuffle[32] = {};
    std::int32_t LastOutput = 0;
};
// Park-Miller minimal standard with a 32-entry Bays-Durham shuffle; a seed word
// of 0 or less (or a state never used) restarts the sequence.
double GetRandomUniform(std::int32_t& seed, RandomUniformState& state);
// The same on the calling thread's own state.
double GetRandomUniform(std::int32_t& seed);

#pragma once
// The random number sources of the capacity variation analysis. The seed
// generator is shared by all threads (under a lock); the uniform generator's
// shuffle table belongs to the calling thread.

#include <cstdint>

// 1..65000 from the program's own 15-bit generator (seeded by SeedRandomSeed).
int GetRandomSeed();
void SeedRandomSeed(unsigned int seed);
// Park-Miller minimal standard with a 32-entry Bays-Durham shuffle; a seed word
// of 0 or less restarts the sequence.
double GetRandomUniform(std::int32_t& seed);

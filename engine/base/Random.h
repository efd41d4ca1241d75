// The seedable uniform 32-bit random source behind every random pick of the game.
// Picks use r % n, fractions r / 4294967295. One process-wide stream; reseeding
// restarts it, so a stepped run with the same seed and input repeats exactly.
#pragma once
#include <cstdint>

namespace engine {

// Restarts the stream from a seed.
void seedRandom(uint32_t seed);
// The next uniformly distributed 32-bit number.
uint32_t random32();
// The next number as a fraction in 0..1, r / 4294967295.
double randomFraction();

}  // namespace engine

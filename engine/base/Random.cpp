/*
 * Draws from one function-local Mersenne Twister, so each draw or reseed shifts what all later
 * callers get.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& stream() {
    static std::mt19937 s(5489u);
    return s;
}
}  // namespace

void seedRandom(uint32_t seed) { stream().seed(seed); }

uint32_t random32() { return static_cast<uint32_t>(stream()()); }

double randomFraction() { return random32() / 4294967295.0; }

}  // namespace engine

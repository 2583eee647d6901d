/*
 * Draws numbers from one shared Mersenne Twister, so each draw shifts the ones after it.
 */
#include "engine/core/Random.h"

#include <random>

namespace {
std::mt19937& Gen() {
    static std::mt19937 g(Random::kDefaultSeed);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
    // The distribution needs lo <= hi - 1; Range(0, 3) gives 0, 1 or 2.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Gen());
}

float Random::value() { return Range(0.0f, 1.0f); }

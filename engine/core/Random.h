#pragma once
// The engine's random numbers: one generator for the game, seeded once (InitState), so a run with
// the same seed makes the same choices (headless runs and tests rely on it).
#include <cstdint>

class Random {
public:
    // What the generator starts from until InitState is called (tests, tools).
    static constexpr uint32_t kDefaultSeed = 12345u;
    static void InitState(uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    static float value();  // [0, 1]
};

#pragma once
#include <cstdint>

// The game's random source; seedable so headless runs repeat (--seed).
class Random {
public:
    // The seed of a run without --seed.
    static constexpr uint64_t DEFAULT_SEED = 12345;

    static void InitState(uint64_t seed);
    // Uniform float in the closed range [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, max) (max exclusive); min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [0, 1].
    static float Value();
};

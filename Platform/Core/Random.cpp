/*
 * Draws floats and integers from one shared 64-bit Mersenne Twister, so a new seed restarts the
 * sequence for both kinds of draw.
 */
#include "Platform/Core/Random.h"

#include <random>

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(Random::DEFAULT_SEED);
    return engine;
}
} // namespace

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both ends of [0, 1].
    const uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both bounds, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Engine());
}

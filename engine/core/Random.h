#pragma once
// The game's random numbers: whole-number ranges exclude the upper bound, float
// ranges include both ends. One process-wide generator, seedable for repeatable runs.
#include <cstdint>
#include <random>

namespace nova {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);        // max <= min gives min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                        // [0, 1]

private:
    static std::mt19937_64& Engine();
};

// Two-dimensional Perlin noise with values in [0, 1].
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

}  // namespace nova

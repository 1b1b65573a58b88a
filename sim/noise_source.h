// A small deterministic generator for the board's noise: the same seed gives
// the same readings on every platform, which std::uniform_real_distribution
// does not promise.
#pragma once

#include <cstdint>

namespace tq560::sim {

class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : state_(seed) {}

    // Uniform in [-1, 1).
    double next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    }

private:
    std::uint64_t state_;
};

}  // namespace tq560::sim

#include "engine/platform/random_source.hpp"

#include <utility>

namespace engine {

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

void RandomSource::seed(std::uint64_t seed) {
    engine_.seed(seed);
}

double RandomSource::randf() {
    // 53 random bits give every double of [0, 1) on an even grid; generate_canonical may round
    // up to 1.0 on some standard libraries.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int64_t RandomSource::randi(std::int64_t lo, std::int64_t hi) {
    if (lo > hi)
        std::swap(lo, hi);
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

}  // namespace engine

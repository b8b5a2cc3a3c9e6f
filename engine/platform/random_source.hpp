#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of uniform random numbers. A fixed seed makes a run repeatable (the
// driver and the tests seed it); the game seeds it from the system at start.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = std::random_device{}());

    void seed(std::uint64_t seed);
    // Uniform in [0, 1).
    double randf();
    // Uniform over the whole numbers from lo to hi, both included. lo > hi is swapped.
    std::int64_t randi(std::int64_t lo, std::int64_t hi);

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine

// The run's one pseudo-random generator, seeded once when the saver starts, and the draws that
// the erase effects take from it.
#pragma once

#include <cstdint>
#include <random>

namespace velmo {

// Where an effect takes its random values from.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform single-precision real in [0, 1) times 10.
  virtual float NextTimesTen() = 0;
};

class RandomGenerator final : public RandomSource {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Built from the raw engine output rather than a standard distribution, so every platform's
  // library draws the same sequence.
  float NextTimesTen() override {
    const std::uint32_t bits = static_cast<std::uint32_t>(engine_()) >> 8;
    return static_cast<float>(bits) * (10.0f / 16777216.0f);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace velmo

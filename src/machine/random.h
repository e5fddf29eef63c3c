// The random generator: a 32-bit xorshift generator (Marsaglia's xorshift32,
// shifts 13, 17, 5) seeded from a 16-bit integer. Draws are single-precision
// numbers in [0, 1) made from the top 24 bits of each state.
#pragma once

#include <cstdint>

namespace lexipond {

class RandomGenerator {
 public:
  RandomGenerator() { Seed(0); }
  void Seed(std::int16_t seed);
  float Draw();

 private:
  std::uint32_t state_ = 1;
};

}  // namespace lexipond

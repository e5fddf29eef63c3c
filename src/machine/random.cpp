#include "machine/random.h"

namespace lexipond {

void RandomGenerator::Seed(std::int16_t seed) {
  // Spread the seed over the state; the state must never be zero.
  std::uint32_t state = static_cast<std::uint16_t>(seed) * 2654435761u + 0x9E3779B9u;
  state_ = state == 0 ? 1 : state;
  for (int i = 0; i < 4; ++i) Draw();
}

float RandomGenerator::Draw() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace lexipond

// The game's random source: a 24-bit linear congruential generator whose
// sequence and seeding must match bit for bit, since save files and players
// rely on the rolls a given seed produces.
#pragma once

#include <cstdint>

namespace platform {

class RandomSource {
 public:
  // Each step: state = (state * multiplier + increment) mod state_count.
  static constexpr std::uint32_t multiplier = 16598013u;
  static constexpr std::uint32_t increment = 12820163u;
  static constexpr std::uint32_t state_count = 1u << 24;
  static constexpr std::uint32_t state_mask = state_count - 1;
  static constexpr std::uint32_t start_state = 0x50000;

  // The next value in [0, 1): the new state over state_count.
  float next() {
    state_ = (state_ * multiplier + increment) & state_mask;
    return static_cast<float>(state_) / static_cast<float>(state_count);
  }
  // Keeps the low 8 bits of the state and takes bits 8 to 23 from the upper
  // half of the seed's double representation, folded onto itself.
  void randomize(double seed);

  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t state) { state_ = state & state_mask; }

 private:
  std::uint32_t state_ = start_state;
};

}  // namespace platform

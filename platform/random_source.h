// The game's random source: a 24-bit linear congruential generator whose
// sequence and seeding must match bit for bit, since save files and players
// rely on the rolls a given seed produces.
#pragma once

#include <cstdint>

namespace platform {

class RandomSource {
 public:
  static constexpr std::uint32_t start_state = 0x50000;

  // The next value in [0, 1).
  float next() {
    state_ = (state_ * 16598013u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
  }
  // Keeps the low 8 bits of the state and takes bits 8 to 23 from the upper
  // half of the seed's double representation, folded onto itself.
  void randomize(double seed);

  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t state) { state_ = state & 0xFFFFFFu; }

 private:
  std::uint32_t state_ = start_state;
};

}  // namespace platform

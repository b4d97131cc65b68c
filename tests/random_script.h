// Steering the game's random source in tests: the values it will give next,
// and a state that makes the very next roll come out as a test wants.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/runtime.h"

namespace test {

// The next `count` values of the runtime's random source, without using them.
inline std::vector<float> upcoming_values(platform::Runtime& rt, int count) {
  platform::RandomSource copy = rt.random();
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(copy.next());
  return values;
}

// The whole number random_below(n) makes of `value`.
inline float roll_of(float value, int n) {
  return static_cast<float>(static_cast<int>(static_cast<double>(n) * value));
}

// Sets the source so that the next random_below(n) gives `roll`. The
// generator's step is invertible modulo 2^24, so any wanted value can be
// made the next one.
inline void script_next_roll(platform::Runtime& rt, int n, int roll) {
  constexpr std::uint32_t multiplier = 16598013u;
  constexpr std::uint32_t increment = 12820163u;
  constexpr std::uint32_t mask = 0xFFFFFFu;
  std::uint32_t inverse = multiplier;  // Newton's iteration for the inverse mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - multiplier * inverse;
  const auto wanted = static_cast<std::uint32_t>(std::ceil(roll * 16777216.0 / n));
  rt.random().set_state(((wanted - increment) * inverse) & mask);
}

}  // namespace test

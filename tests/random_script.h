// Steering the game's random source in tests: the values it will give next,
// and generator states that make the coming rolls come out as a test wants.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/random_source.h"
#include "platform/runtime.h"

namespace test {

using platform::RandomSource;

// The next `count` values of the runtime's random source, without using them.
inline std::vector<float> upcoming_values(platform::Runtime& rt, int count) {
  RandomSource copy = rt.random();
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(copy.next());
  return values;
}

// The whole number random_below(n) makes of `value`.
inline float roll_of(float value, int n) {
  return static_cast<float>(static_cast<int>(static_cast<double>(n) * value));
}

// The next random_below(range) drawn from `random`.
inline int draw_below(RandomSource& random, int range) {
  return static_cast<int>(roll_of(random.next(), range));
}

// The state `steps` draws before `state`. The multiplier is odd, so the
// generator's step can be run backwards modulo its state count.
inline std::uint32_t state_before(std::uint32_t state, int steps = 1) {
  std::uint32_t inverse = RandomSource::multiplier;  // Newton's iteration for the inverse
  for (int i = 0; i < 5; ++i) inverse *= 2u - RandomSource::multiplier * inverse;
  for (int i = 0; i < steps; ++i) {
    state = ((state - RandomSource::increment) * inverse) & RandomSource::state_mask;
  }
  return state;
}

// Sets the source so that the next random_below(n) gives `roll`: the step
// before the least state whose value rolls it.
inline void script_next_roll(platform::Runtime& rt, int n, int roll) {
  const auto wanted =
      static_cast<std::uint32_t>(std::ceil(roll * double(RandomSource::state_count) / n));
  rt.random().set_state(state_before(wanted));
}

// One random_below(range) draw and the value wanted from it (nullopt: any).
struct Roll {
  int range;
  std::optional<int> wanted;
};

// The first generator state from which the next draws give `rolls` in order.
inline std::uint32_t state_giving(const std::vector<Roll>& rolls) {
  for (std::uint32_t state = 0; state < RandomSource::state_count; ++state) {
    RandomSource random;
    random.set_state(state);
    bool all_match = true;
    for (const Roll& roll : rolls) {
      const int value = draw_below(random, roll.range);
      if (roll.wanted && value != *roll.wanted) {
        all_match = false;
        break;
      }
    }
    if (all_match) return state;
  }
  throw std::logic_error("no generator state gives these rolls");
}

}  // namespace test

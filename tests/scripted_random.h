// Scripting the random source: find a generator state whose next draws give
// the rolls a test wants.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/random_source.h"

namespace test {

// One random_below(range) draw and the value wanted from it (nullopt: any).
struct Roll {
  int range;
  std::optional<int> wanted;
};

inline int draw_below(platform::RandomSource& random, int range) {
  return static_cast<int>(static_cast<double>(range) * random.next());
}

// The first generator state from which the next draws give `rolls` in order.
inline std::uint32_t state_giving(const std::vector<Roll>& rolls) {
  for (std::uint32_t state = 0; state < (1u << 24); ++state) {
    platform::RandomSource random;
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

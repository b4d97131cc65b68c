/*
 * Reseeds the generator from a double's raw bits.
 */
#include "platform/random_source.h"

#include <cstring>

namespace platform {

void RandomSource::randomize(double seed) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  std::uint32_t high = static_cast<std::uint32_t>(bits >> 32);
  high ^= high >> 16;
  // For example, state 0x50000 with folded bits 0x2345 becomes 0x234500.
  state_ = (state_ & 0xFFu) | ((high & 0xFFFFu) << 8);
}

}  // namespace platform

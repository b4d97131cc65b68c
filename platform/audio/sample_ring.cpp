/*
 * Indexes a power-of-two buffer by counters that only grow: a slot is the count masked by mask_,
 * and the fill is written_ minus read_, which stays right even when the counters wrap. Each side
 * copies its samples before a release store of its own counter, and the other side's acquire load
 * pairs with that store.
 */
#include "platform/audio/sample_ring.h"

#include <bit>

namespace platform::audio {

// A capacity of 1000 becomes 1024 slots with mask 1023.
SampleRing::SampleRing(std::size_t capacity)
    : buffer_(std::make_unique<std::int16_t[]>(std::bit_ceil(capacity))),
      mask_(std::bit_ceil(capacity) - 1) {}

void SampleRing::clear() {
  written_.store(0, std::memory_order_relaxed);
  read_.store(0, std::memory_order_relaxed);
}

std::size_t SampleRing::free_space() const {
  const std::size_t used =
      written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire);
  return mask_ + 1 - used;
}

void SampleRing::write(const std::int16_t* samples, std::size_t count) {
  const std::size_t at = written_.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < count; ++i) buffer_[(at + i) & mask_] = samples[i];
  written_.store(at + count, std::memory_order_release);
}

bool SampleRing::read(std::int16_t* samples, std::size_t count) {
  const std::size_t at = read_.load(std::memory_order_relaxed);
  if (written_.load(std::memory_order_acquire) - at < count) return false;
  for (std::size_t i = 0; i < count; ++i) samples[i] = buffer_[(at + i) & mask_];
  read_.store(at + count, std::memory_order_release);
  return true;
}

}  // namespace platform::audio

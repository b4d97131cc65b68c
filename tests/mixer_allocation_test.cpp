// The audio callback must never allocate: this file counts the allocations
// made on the rendering thread while the mixer renders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/stream_feeder.h"

// AddressSanitizer brings its own allocator; the count needs the plain one.
#if !defined(__SANITIZE_ADDRESS__)

namespace {
thread_local bool counting_allocations = false;
thread_local int allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting_allocations) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace platform::audio {
namespace {

TEST(MixerAllocation, RenderingNeverAllocates) {
  Mixer mixer(48000, 2);
  StreamFeeder feeder(mixer);
  DecodedSound tone{std::vector<std::int16_t>(5000, 1234), 1, 44100};
  const Handle once = mixer.add_sound(tone);
  const Handle looped = mixer.add_sound(tone);
  std::vector<std::int16_t> out(4096 * 2);
  for (int round = 0; round < 20; ++round) {
    mixer.play(once);
    mixer.loop(looped);
    if (round % 5 == 0) feeder.request(std::string(GAME_ASSETS_DIR) + "/hit.ogg");
    if (round % 7 == 0) mixer.stop(looped);
    feeder.service();
    counting_allocations = true;
    mixer.render(out.data(), 4096);
    counting_allocations = false;
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace platform::audio

#endif

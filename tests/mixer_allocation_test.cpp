// The audio callback must never allocate: this file counts the allocations
// made on the rendering thread while the mixer renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/stream_feeder.h"
#include "tests/allocation_count.h"

namespace platform::audio {
namespace {

TEST(MixerAllocation, RenderingNeverAllocates) {
  if (!test::allocations_counted()) GTEST_SKIP() << "allocations are not counted in this build";
  Mixer mixer(48000, 2);
  StreamFeeder feeder(mixer);
  DecodedSound tone{.samples = std::vector<std::int16_t>(5000, 1234), .channels = 1, .rate = 44100};
  const Handle once = mixer.add_sound(tone);
  const Handle looped = mixer.add_sound(tone);
  std::vector<std::int16_t> out(4096 * 2);
  int allocations = 0;
  for (int round = 0; round < 20; ++round) {
    mixer.play(once);
    mixer.loop(looped);
    if (round % 5 == 0) feeder.request(std::string(GAME_ASSETS_DIR) + "/hit.ogg");
    if (round % 7 == 0) mixer.stop(looped);
    feeder.service();
    const test::AllocationCount count;
    mixer.render(out.data(), 4096);
    allocations += count.made();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace platform::audio

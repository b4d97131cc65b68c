#include "platform/window/frame_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>

namespace {

using Frame = std::array<std::uint32_t, 4096>;

TEST(FrameExchange, NothingToTakeUntilAFrameIsPublished) {
  platform::FrameExchange<Frame> exchange;
  EXPECT_FALSE(exchange.take_newest());
  exchange.back().fill(7);
  exchange.publish();
  ASSERT_TRUE(exchange.take_newest());
  EXPECT_EQ(exchange.front()[0], 7u);
  EXPECT_FALSE(exchange.take_newest());  // already taken
}

TEST(FrameExchange, ReaderGetsTheNewestOfSeveralFrames) {
  platform::FrameExchange<Frame> exchange;
  for (std::uint32_t n = 1; n <= 3; ++n) {
    exchange.back().fill(n);
    exchange.publish();
  }
  ASSERT_TRUE(exchange.take_newest());
  EXPECT_EQ(exchange.front()[0], 3u);
}

// The writer learns whether the reader already knows that a frame waits,
// and the reader sees a frame's mark before taking it.
TEST(FrameExchange, PublishTellsWhetherAFrameWasWaitingAndCarriesItsMark) {
  platform::FrameExchange<Frame> exchange;
  EXPECT_FALSE(exchange.publish());
  EXPECT_FALSE(exchange.newest_marked());
  EXPECT_TRUE(exchange.publish(true)) << "replaced a frame not yet taken";
  EXPECT_TRUE(exchange.newest_marked());
  ASSERT_TRUE(exchange.take_newest());
  EXPECT_FALSE(exchange.newest_marked()) << "nothing waits";
  EXPECT_FALSE(exchange.publish());
}

// A writer filling frames as fast as it can and a reader taking them: every
// frame the reader sees is whole (one number throughout), frames never go
// backwards, and the last one published arrives.
TEST(FrameExchange, FramesCrossThreadsWholeAndInOrder) {
  constexpr std::uint32_t kFrames = 20000;
  platform::FrameExchange<Frame> exchange;
  std::thread writer([&] {
    for (std::uint32_t n = 1; n <= kFrames; ++n) {
      exchange.back().fill(n);
      exchange.publish();
    }
  });
  std::uint32_t last_seen = 0;
  bool torn = false;
  bool backwards = false;
  while (last_seen != kFrames) {
    if (!exchange.take_newest()) continue;
    const Frame& frame = exchange.front();
    const std::uint32_t n = frame[0];
    torn |= std::any_of(frame.begin(), frame.end(), [n](std::uint32_t v) { return v != n; });
    backwards |= n <= last_seen;
    last_seen = n;
  }
  writer.join();
  EXPECT_FALSE(torn);
  EXPECT_FALSE(backwards);
}

}  // namespace

// The window host's game-thread side without a window: presentation into
// frames, automatic presentation, waking the window thread, the pause and
// the exit. The test plays the window thread itself.
#include "platform/window/window_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::ProgramEnded;

// Polls until `done` holds; false when it has not after a deadline generous
// enough for a machine whose processors other work holds.
template <typename Done>
bool eventually(Done done) {
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class WindowHostTest : public ::testing::Test {
 protected:
  WindowHostTest() : rt_(host_) {
    host_.connect(rt_);
    host_.set_window_waker([this] { ++wakes_; });
  }

  // One step that changes every pixel of the page to one colour.
  void fill_page(int colour) {
    rt_.set_color(15, colour);
    rt_.screen_clear();
  }
  // The newest frame's first pixel, or 0 when no frame waits.
  std::uint32_t take_first_pixel() {
    return host_.frames().take_newest() ? host_.frames().front()[0] : 0;
  }

  platform::WindowHost host_;
  platform::Runtime rt_;
  std::atomic<int> wakes_{0};
};

// The refresh thread only times automatic presentation; the game thread
// makes it between two steps, so no frame shows a step half done.
TEST_F(WindowHostTest, AutomaticPresentationShowsOnlyWholeSteps) {
  std::jthread refresh([this](std::stop_token stop) { host_.run_auto_presentation(stop); });
  std::atomic<bool> drawing{true};
  std::jthread game([&] {
    for (int k = 0; drawing; ++k) fill_page(1 + k % 2);
  });
  int frames = 0;
  bool torn = false;
  const bool presented = eventually([&] {
    if (host_.frames().take_newest()) {
      const auto& frame = host_.frames().front();
      torn |=
          std::any_of(frame.begin(), frame.end(), [&](std::uint32_t p) { return p != frame[0]; });
      ++frames;
    }
    return frames == 4;
  });
  drawing = false;
  EXPECT_TRUE(presented) << "presentation goes on while the game draws; frames seen: " << frames;
  EXPECT_FALSE(torn);
}

TEST_F(WindowHostTest, AGameThatWaitsHasItsPageShownFirst) {
  fill_page(4);
  std::jthread game([this] { rt_.sleep_seconds(5); });
  EXPECT_TRUE(eventually([this] { return host_.frames().has_newest(); }));
  EXPECT_TRUE(host_.frames().newest_marked()) << "shown at once";
  EXPECT_EQ(take_first_pixel(), platform::vga_palette_rgba()[4]);
  host_.key_pressed("x");  // ends the wait
}

// The keyboard poll takes a key in one pass; the page drawn in the next pass
// shows its effect, and that frame is marked to be shown at once. Until it
// comes the window is told to hold back its regular refresh.
TEST_F(WindowHostTest, TheFrameThatAnswersAKeyIsMarked) {
  fill_page(1);
  rt_.display_frame();
  host_.key_pressed("d");
  EXPECT_EQ(rt_.inkey(), "d");
  fill_page(2);
  const auto presented_from = std::chrono::steady_clock::now();
  rt_.display_frame();  // drawn before the key was read
  EXPECT_FALSE(host_.frames().newest_marked());
  // Two frame periods from the present, whenever this thread gets to look.
  EXPECT_GE(host_.answer_expected_by(), presented_from + std::chrono::milliseconds(10))
      << "the window waits";
  take_first_pixel();
  fill_page(3);
  rt_.display_frame();
  EXPECT_TRUE(host_.frames().newest_marked());
  EXPECT_LT(host_.answer_expected_by(), std::chrono::steady_clock::now()) << "no longer";
  take_first_pixel();
  fill_page(4);
  rt_.display_frame();
  EXPECT_FALSE(host_.frames().newest_marked());
}

// The window thread is woken when it has taken every frame so far; frames
// that pile up while it is busy need no more wake-ups. An unchanged page is
// not published at all.
TEST_F(WindowHostTest, TheWindowIsWokenOnlyWhenItKnowsOfNoFrame) {
  rt_.display_frame();  // switches automatic presentation off
  take_first_pixel();
  const int at_start = wakes_;
  fill_page(1);
  rt_.display_frame();
  fill_page(2);
  rt_.display_frame();
  rt_.display_frame();
  EXPECT_EQ(wakes_ - at_start, 1);
  EXPECT_EQ(take_first_pixel(), platform::vga_palette_rgba()[2]);
  fill_page(3);
  rt_.display_frame();
  EXPECT_EQ(wakes_ - at_start, 2);
}

TEST_F(WindowHostTest, PauseHoldsTheGameUntilAKeyWhichIsDropped) {
  std::atomic<int> steps{0};
  std::atomic<bool> running{true};
  host_.pause_key_pressed();
  std::jthread game([&] {
    while (running) {
      rt_.set_color(1);
      ++steps;
    }
  });
  EXPECT_TRUE(eventually([this] { return host_.holds_game(); })) << "the pause holds the game";
  EXPECT_EQ(steps, 0) << "from its first step";
  host_.key_pressed("x");
  EXPECT_TRUE(eventually([&] { return steps > 0; })) << "the key ends the pause";
  running = false;
  game.join();
  EXPECT_TRUE(rt_.keys().empty()) << "the key that ends the pause is not queued";
}

TEST_F(WindowHostTest, AnExitEndsAGameWaitingForALineOrPaused) {
  for (const bool paused : {false, true}) {
    platform::WindowHost host;
    platform::Runtime rt(host);
    host.connect(rt);
    if (paused) host.pause_key_pressed();
    std::atomic<bool> ended{false};
    std::jthread game([&] {
      try {
        rt.input_line();
      } catch (const ProgramEnded&) {
        ended = true;
      }
    });
    EXPECT_TRUE(eventually([&] { return paused ? host.holds_game() : rt.keys().waiting() > 0; }))
        << "the game waits";
    host.request_exit();
    game.join();
    EXPECT_TRUE(ended) << (paused ? "paused" : "waiting for a line");
  }
}

}  // namespace

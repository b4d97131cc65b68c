// The weapons and spells through whole frames: a key read in one frame's
// keyboard poll is acted on from the next frame on.
#include <gtest/gtest.h>

#include "tests/game_harness.h"

namespace {

// The hero on an empty outdoor screen, facing right, well inside the page.
struct WeaponKeysTest : ::testing::Test {
  test::GameHarness g;
  WeaponKeysTest() {
    g.s.world = {.screen_x = 40, .screen_y = 30};
    g.s.hero = {.x = 150, .y = 120, .facing = 4, .health = 300};
  }
  // Runs the frame that reads `keys`, then counts frames until `done` holds;
  // 0 when it never does within `limit`.
  template <typename Done>
  int frames_after_key(std::string_view keys, int limit, Done done) {
    g.press(keys);
    g.frame();
    for (int frame = 1; frame <= limit; ++frame) {
      g.frame();
      if (done()) return frame;
    }
    return 0;
  }
};

TEST_F(WeaponKeysTest, BombExplodesOnThe350thFrameAfterItsKey) {
  g.s.inventory.bomb_count = 6;
  const int frame = frames_after_key("e", 400, [&] { return g.s.bomb.exploding == 1; });
  EXPECT_EQ(frame, 350);
  EXPECT_EQ(g.s.inventory.bomb_count, 5);
  EXPECT_EQ(g.s.bomb.x, 150);
  EXPECT_EQ(g.s.hero.health, 296);
}

TEST_F(WeaponKeysTest, CrossThrownToTheLeftEndsOnThe61stFrame) {
  g.s.inventory.has_boomerang = 1;
  const int frame = frames_after_key("ak", 100, [&] { return g.s.boomerang.active == 0; });
  EXPECT_EQ(frame, 61);
  EXPECT_EQ(g.s.boomerang.x, 150);  // one past the hero, who stepped left to 149
}

TEST_F(WeaponKeysTest, NapalmPotStartsToBurnOnThe100thFrameAfterItsKey) {
  g.s.inventory.napalm_drops = 7;
  const int frame = frames_after_key("l", 200, [&] {
    const auto& pot = g.s.napalm[0];
    return g.pixel(static_cast<int>(pot.x) + 2, static_cast<int>(pot.y) - 8) == 4;
  });
  EXPECT_EQ(frame, 100);
  EXPECT_EQ(g.s.napalm[0].x, 156);
  EXPECT_EQ(g.s.napalm[0].y, 120);
}

TEST(FlashKillIndoors, FloorIsWhiteOnFrames3To11AfterTheKey) {
  test::GameHarness g;
  g.s.world = {.screen_x = 40, .screen_y = 30};
  g.s.building = {.inside_building = 1, .interior_kind = 1};
  g.s.hero = {.x = 150, .y = 125, .facing = 4, .health = 300};
  g.s.inventory.flash_kill_charges = 14;
  g.s.frame.background_colour = 0;
  g.press("c");
  g.frame();
  for (int frame = 1; frame <= 16; ++frame) {
    SCOPED_TRACE(frame);
    g.frame();
    const int floor = frame == 1 ? 0 : frame <= 2 || frame >= 12 ? 2 : 15;
    EXPECT_EQ(g.pixel(120, 140), floor);
  }
}

}  // namespace

#include "game/world_map.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/game_harness.h"
#include "tests/page_reading.h"

namespace {

constexpr int kGround = 2;

TEST(WorldMap, OnePixelPerScreenWithTheLaterPlacesOnTop) {
  test::GameHarness g;
  game::GameState& s = g.s;
  const float star_screens[8][2] = {{10, 10}, {20, 30}, {50, 2},  {70, 40},
                                    {30, 5},  {30, 5},  {99, 49}, {44, 44}};
  for (int k = 0; k < 8; ++k) {
    s.stars[k].screen_x = star_screens[k][0];
    s.stars[k].screen_y = star_screens[k][1];
    s.stars[k].present = k % 2;  // taken stars show as well
  }
  s.badge = {.screen_x = 70, .screen_y = 40, .taken = 1};  // hides star 4
  s.world = {.screen_x = 44, .screen_y = 44};              // the hero's screen hides star 8
  // As at the head of the frame in which "f" was read.
  g.rt.set_color(15, kGround);
  g.host.typed_keys = {"\r"};
  game::world_map(s, g.rt);

  std::map<std::pair<int, int>, int> expected = {
      {{10, 10}, 6}, {{20, 30}, 6}, {{30, 5}, 6},  {{99, 49}, 6},  {{50, 37}, 8},  {{50, 49}, 8},
      {{50, 25}, 8}, {{87, 25}, 8}, {{2, 25}, 8},  {{12, 25}, 8},  {{25, 25}, 12}, {{75, 25}, 12},
      {{50, 2}, 7},  {{2, 2}, 4},   {{70, 40}, 4}, {{44, 44}, 15},
  };
  // The frame below and to the right of the grid, and nothing above or left.
  for (int x = 1; x <= 101; ++x) expected[{x, 51}] = 7;
  for (int y = 1; y <= 51; ++y) expected[{101, y}] = 7;

  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      const auto found = expected.find({x, y});
      const int colour = found == expected.end() ? kGround : found->second;
      ASSERT_EQ(g.pixel(x, y), colour) << "at " << x << "," << y;
    }
  }
  // The line input's prompt on row 12, and Enter took it to the next row.
  EXPECT_EQ(test::row_text(g.rt.page().pixels(), 12, 15, kGround), "?");
  EXPECT_EQ(g.rt.page().cursor_row(), 13);
  // The map is shown while the line is typed.
  EXPECT_TRUE(g.host.auto_present);
  EXPECT_EQ(g.host.last_presented, g.rt.page().pixels());
}

TEST(WorldMap, EnterClosesItAndTheTypedLineIsIgnored) {
  test::GameHarness g;
  g.s.hero.x = 120;
  g.s.frame.input_poll_counter = 4321;
  g.press("dd");
  g.host.typed_keys = {"w", "\r", "a"};
  game::world_map(g.s, g.rt);
  EXPECT_EQ(g.s.frame.input_dummy, "ddw");
  EXPECT_EQ(g.s.hero.x, 120);
  EXPECT_EQ(g.s.frame.input_poll_counter, 4321);
  EXPECT_EQ(g.host.typed_keys.size(), 1u);
}

}  // namespace

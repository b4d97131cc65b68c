// A whole run through run_game on the headless host: the title, "1" for a
// new game, a few frames of walking, the world map and back, checking the
// state and the presented page at each present.
#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/game_harness.h"
#include "tests/page_reading.h"

namespace {

using platform::SoundEvent;

constexpr int kHall = 14;  // the town hall's ground colour

int presented(const platform::HeadlessHost& host, int x, int y) {
  return host.last_presented[y * platform::Page::width + x];
}

TEST(GoldenRun, TitleNewGameWalkAndTheMap) {
  test::GameHarness g;
  g.host.typed_keys = {"q", "1"};
  g.host.clock_seconds = 43210.5;
  g.host.close_after_presents = 5;
  int checked = 0;
  g.host.on_present = [&](int presents) {
    const test::Pixels& page = g.host.last_presented;
    const game::GameState& s = g.s;
    switch (presents) {
      case 1: {  // the first frame head shows the title once more
        const char* title[] = {"Morlavend",
                               "Press any key to start game",
                               "Find the 8 stars to win!",
                               "select number",
                               "1 - New game",
                               "2 - Load game"};
        for (int row = 1; row <= 6; ++row) {
          EXPECT_EQ(test::row_text(page, row, 15, 0), title[row - 1]);
        }
        EXPECT_EQ(s.hero.x, 100);
        g.press("dddd");
        break;
      }
      case 2:  // the first picture of play: the hall, the panel, the hero facing up
        EXPECT_EQ(test::row_text(page, 1, 15, kHall), "health: ( 100 / 300)|bombs: ( 0 / 60)");
        EXPECT_EQ(test::row_text(page, 4, 15, kHall), "|time: 0 : 0");
        EXPECT_EQ(presented(g.host, 101, 100), 8);  // the hall's top wall covers his top row
        EXPECT_EQ(presented(g.host, 101, 101), 6);
        EXPECT_EQ(presented(g.host, 100, 102), 6);
        EXPECT_EQ(presented(g.host, 105, 102), 7);
        EXPECT_EQ(s.hero.x, 104);
        EXPECT_EQ(s.hero.facing, 4);
        g.press("xx");
        break;
      case 3:  // facing right four pixels on
        EXPECT_EQ(presented(g.host, 104, 101), 7);
        EXPECT_EQ(presented(g.host, 104, 102), 6);
        EXPECT_EQ(presented(g.host, 104, 104), kHall);
        EXPECT_EQ(presented(g.host, 105, 104), 6);
        EXPECT_EQ(presented(g.host, 105, 105), kHall);
        EXPECT_EQ(s.hero.y, 102);
        g.press("ddf");
        g.host.typed_keys.push_back("\r");
        break;
      case 4:  // the map, drawn on the hall's ground, closed by Enter
        EXPECT_EQ(presented(g.host, 50, 25), 15);
        EXPECT_EQ(presented(g.host, 101, 51), 7);
        EXPECT_EQ(test::row_text(page, 12, 15, kHall), "?");
        EXPECT_EQ(s.hero.x, 106);
        EXPECT_EQ(s.frame.input_poll_counter, 2);
        break;
      case 5:  // the frame after the map
        EXPECT_EQ(presented(g.host, 106, 103), 7);
        EXPECT_EQ(presented(g.host, 107, 106), 6);
        EXPECT_EQ(presented(g.host, 106, 106), kHall);
        EXPECT_EQ(test::row_text(page, 1, 15, kHall), "health: ( 100 / 300)|bombs: ( 0 / 60)");
        break;
    }
    ++checked;
  };

  EXPECT_THROW(game::run_game(g.s, g.rt), platform::ProgramEnded);
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(
      g.host.sounds[2],
      (SoundEvent{.kind = SoundEvent::loop, .handle = 2, .name = "house.ogg", .presents = 0}));
  EXPECT_EQ(g.s.world.screen_x, 50);
  EXPECT_EQ(g.s.world.screen_y, 25);
  EXPECT_EQ(g.s.building.inside_building, 1);
  EXPECT_EQ(g.s.frame.key_input, "");
}

}  // namespace

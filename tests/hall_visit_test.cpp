// A new game's first minutes, frame by frame with keys: out of the starting
// hall, back in through its door, across to the counter and out again.
#include <gtest/gtest.h>

#include <string>

#include "game/title.h"
#include "tests/game_harness.h"

namespace {

struct StartingHall : testing::Test, test::GameHarness {
  StartingHall() {
    game::start_up(s, rt);
    game::new_game(s, rt);
    game::new_world_roll(s, rt);
  }
  // Presses the keys (15 a frame at most, as the queue holds) and runs
  // frames until all were read.
  void walk(const std::string& keys) {
    for (std::size_t at = 0; at < keys.size(); at += 15) {
      press(keys.substr(at, 15));
      ASSERT_EQ(frame(), game::Next::frame_loop);
    }
  }
};

TEST_F(StartingHall, TheHeroWalksOutOfTheStartingHallAndBackInToTheTeller) {
  ASSERT_EQ(s.building.inside_building, 1);
  ASSERT_EQ(s.building.interior_kind, 2);
  walk("w");  // to (100, 99)
  frame();    // the hall's top wall lets him out
  EXPECT_EQ(s.building.inside_building, 0);
  EXPECT_EQ(s.hero.x, 200);
  EXPECT_EQ(s.hero.y, 65);
  EXPECT_EQ(s.world.screen_x, 50);
  EXPECT_EQ(s.world.screen_y, 25);

  walk("wwww");  // into the door box
  frame();
  EXPECT_EQ(s.building.inside_building, 1);
  EXPECT_EQ(s.hero.x, 170);
  EXPECT_EQ(s.hero.y, 160);

  s.hero.money = 300;
  host.typed_keys = {"1", "8"};  // typed at the teller
  walk(std::string(96, 'a') + std::string(46, 'w'));
  frame();  // the counter opens the teller: six bombs, then "8"
  EXPECT_TRUE(host.typed_keys.empty());
  EXPECT_EQ(s.inventory.bomb_count, 6);
  EXPECT_EQ(s.hero.money, 50);
  EXPECT_EQ(s.hero.x, 74);
  EXPECT_EQ(s.hero.y, 121);
  EXPECT_EQ(s.building.inside_building, 1);
}

}  // namespace

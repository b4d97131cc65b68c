#include "game/end_screens.h"

#include <gtest/gtest.h>

#include "game/world_map.h"
#include "game_harness.h"

namespace {

TEST(GameOver, EndsTheProgramOnlyAfterEnter) {
  test::GameHarness g;
  g.host.typed_keys = {"a", " ", "2", "\r", "x"};
  EXPECT_THROW(game::game_over(g.s, g.rt), platform::ProgramEnded);
  EXPECT_EQ(g.s.frame.input_dummy, "a 2");
  EXPECT_EQ(g.host.typed_keys.size(), 1u);
}

TEST(Victory, RedrawsEveryPassUntilSpaceAndThenEndsTheProgram) {
  test::GameHarness g;
  g.press("\rxq ");
  platform::RandomSource reference = g.rt.random();
  EXPECT_THROW(game::victory(g.s, g.rt), platform::ProgramEnded);
  // One pass per key, each presenting the picture of the pass before.
  EXPECT_EQ(g.host.presents, 4);
  EXPECT_EQ(g.s.frame.key_input, " ");
  for (int pass = 0; pass < 4; ++pass) reference.next();
  EXPECT_EQ(g.rt.random().state(), reference.state());
  EXPECT_LT(g.s.frame.smiley_colour, 104);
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

#include "game/boomerang.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/game_harness.h"

namespace {

struct BoomerangTest : ::testing::Test {
  test::GameHarness g;
  BoomerangTest() {
    g.s.hero.x = 150;
    g.s.hero.y = 100;
  }
  void step() { game::boomerang_update(g.s, g.rt); }
  // The cross as the key throws it along the hero's facing.
  void throw_facing(float facing, float dx = 0, float dy = 0) {
    g.s.hero.facing = facing;
    g.s.boomerang.active = 1;
    g.s.boomerang.x = g.s.hero.x + dx;
    g.s.boomerang.y = g.s.hero.y + dy;
  }
};

TEST_F(BoomerangTest, TurnsAndEndsOnFixedFramesForEachFacingWithTheHeroStill) {
  struct Case {
    float facing;
    float dx, dy;  // start point from the hero
    int turn_frame;
    int end_frame;
    float end_x, end_y;
  };
  const Case cases[] = {
      {1, 0, 0, 30, 61, 151, 100},  // left
      {2, 0, 0, 30, 61, 150, 101},  // up
      {4, 4, 0, 26, 57, 149, 100},  // right
      {3, 0, 4, 26, 57, 150, 99},   // down
  };
  for (const Case c : cases) {
    SCOPED_TRACE(c.facing);
    throw_facing(c.facing, c.dx, c.dy);
    g.s.boomerang.returning = 0;
    int turn_frame = 0, end_frame = 0;
    for (int frame = 1; frame <= 70 && end_frame == 0; ++frame) {
      step();
      if (turn_frame == 0 && g.s.boomerang.returning == 1) turn_frame = frame;
      if (g.s.boomerang.active == 0) end_frame = frame;
    }
    EXPECT_EQ(turn_frame, c.turn_frame);
    EXPECT_EQ(end_frame, c.end_frame);
    EXPECT_EQ(g.s.boomerang.x, c.end_x);
    EXPECT_EQ(g.s.boomerang.y, c.end_y);
    EXPECT_EQ(g.s.boomerang.returning, 0);
  }
}

TEST_F(BoomerangTest, TurningTheHeroSteersTheCrossAlongTheNewAxis) {
  throw_facing(4, 4, 0);
  for (int frame = 0; frame < 10; ++frame) step();  // x = 164
  g.s.hero.facing = 2;
  step();
  EXPECT_EQ(g.s.boomerang.x, 164);
  EXPECT_EQ(g.s.boomerang.y, 99);
  EXPECT_EQ(g.s.boomerang.active, 1);
  // Facing left now, the cross already lies past the hero's end mark.
  g.s.hero.facing = 1;
  step();
  EXPECT_EQ(g.s.boomerang.x, 163);
  EXPECT_EQ(g.s.boomerang.active, 0);
}

TEST_F(BoomerangTest, TurnPointMovesWithTheWalkingHero) {
  throw_facing(1);
  for (int frame = 1; frame <= 20; ++frame) {
    step();
    g.s.hero.x -= 1;  // he walks after it
  }
  // Cross at 130, hero at 130: both moved 20, so the cross is 0 ahead.
  for (int frame = 1; frame < 30; ++frame) step();
  EXPECT_EQ(g.s.boomerang.returning, 0);
  step();
  EXPECT_EQ(g.s.boomerang.returning, 1);
}

TEST_F(BoomerangTest, ThrowWithoutAFacingStandsStillAndStillEmptiesItsBox) {
  g.s.hero.facing = 0;
  g.s.boomerang.active = 1;  // the key leaves the start point at (0, 0)
  g.s.enemies[3] = {.alive = 1, .x = 2, .y = 4};
  for (int frame = 0; frame < 100; ++frame) step();
  EXPECT_EQ(g.s.boomerang.x, 0);
  EXPECT_EQ(g.s.boomerang.y, 0);
  EXPECT_EQ(g.s.boomerang.active, 1);
  EXPECT_EQ(g.s.enemies[3].alive, 0);
}

TEST_F(BoomerangTest, EmptiesEverySlotWhosePositionLiesInTheFiveByFiveBox) {
  struct Case {
    float dx, dy;
    bool hit;
  };
  const Case cases[] = {{0, 0, true},  {4, 4, true},  {4, 0, true},   {0, 4, true},
                        {5, 0, false}, {0, 5, false}, {-1, 0, false}, {0, -1, false}};
  // The facing 0 cross stands still at (50, 60).
  g.s.hero.facing = 0;
  g.s.boomerang = {.active = 1, .x = 50, .y = 60};
  for (int k = 0; k < 8; ++k) {
    g.s.enemies[k] = {.alive = 1, .x = 50 + cases[k].dx, .y = 60 + cases[k].dy, .hp = 3};
  }
  step();
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.s.enemies[k].alive, cases[k].hit ? 0 : 1);
    EXPECT_EQ(g.s.enemies[k].hp, 3);
    EXPECT_EQ(g.s.enemies[k].struck, 0);
  }
}

TEST_F(BoomerangTest, FrameThatEndsTheFlightStillHitsAtTheLastPlace) {
  throw_facing(1);
  for (int frame = 1; frame <= 60; ++frame) step();
  g.s.enemies[0] = {.alive = 1, .x = 151, .y = 100};
  step();
  EXPECT_EQ(g.s.boomerang.active, 0);
  EXPECT_EQ(g.s.enemies[0].alive, 0);
}

// Whole frames: the cross is thrown with "k", read in one frame's keyboard
// poll and flown from the next frame on. The hero owns the cross and stands
// on an outdoor screen without a building.
struct ThrownCrossTest : ::testing::Test {
  test::GameHarness g;
  ThrownCrossTest() {
    g.s.world = {.screen_x = 40, .screen_y = 30};
    g.s.inventory.has_boomerang = 1;
  }
  void hero_at(float x, float y, float facing) {
    g.s.hero = {.x = x, .y = y, .facing = facing, .health = 300};
  }
  // Runs the frame that reads `keys`.
  void press_and_read(std::string_view keys) {
    g.press(keys);
    g.frame();
  }
  // Frames until the flight ends; 0 when it has not ended within `limit`.
  int frames_until_the_flight_ends(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      g.frame();
      if (g.s.boomerang.active == 0) return frame;
    }
    return 0;
  }
};

TEST_F(ThrownCrossTest, AThrowOnTheWayBackStartsAtTheHeroStillReturning) {
  struct Case {
    float facing;
    float start_x, start_y;  // where the key puts the cross
    int end_frame;
    float end_x, end_y;
  };
  // The hero stands at (150, 100).
  const Case cases[] = {
      {1, 150, 100, 1, 151, 100},  // left: one step back passes him
      {2, 150, 100, 1, 150, 101},  // up
      {4, 154, 100, 5, 149, 100},  // right: back across him, then one past
      {3, 150, 104, 5, 150, 99},   // down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    hero_at(150, 100, c.facing);
    g.s.boomerang = {};
    press_and_read("k");
    for (int frame = 0; frame < 200 && g.s.boomerang.returning == 0; ++frame) g.frame();
    g.frames(5);
    ASSERT_EQ(g.s.boomerang.active, 1);
    ASSERT_EQ(g.s.boomerang.returning, 1);

    press_and_read("k");
    EXPECT_EQ(g.s.boomerang.x, c.start_x);
    EXPECT_EQ(g.s.boomerang.y, c.start_y);
    EXPECT_EQ(g.s.boomerang.returning, 1);
    EXPECT_EQ(frames_until_the_flight_ends(100), c.end_frame);
    EXPECT_EQ(g.s.boomerang.x, c.end_x);
    EXPECT_EQ(g.s.boomerang.y, c.end_y);
    EXPECT_EQ(g.s.boomerang.returning, 0);
  }
}

TEST_F(ThrownCrossTest, TheHerosScreenChangeKeepsTheFlightGoingAgainstHisNewPlace) {
  // One step left takes him to -15, past the left edge; the cross leaves from
  // there.
  hero_at(-14, 100, 1);
  press_and_read("ak");
  ASSERT_EQ(g.s.boomerang.active, 1);

  // The next frame flies the cross one step, then changes the screen.
  EXPECT_EQ(g.frame(), game::Next::frame_loop);
  EXPECT_EQ(g.s.world.screen_x, 39);
  EXPECT_EQ(g.s.hero.x, 350);
  EXPECT_EQ(g.s.boomerang.active, 1);
  EXPECT_EQ(g.s.boomerang.returning, 0);
  EXPECT_EQ(g.s.boomerang.x, -16);
  EXPECT_EQ(g.s.boomerang.y, 100);

  // On the new screen the cross, at the same pixel, lies far beyond the hero
  // at 350: it turns at once and flies back across the page to one past him.
  g.frame();
  EXPECT_EQ(g.s.boomerang.x, -17);
  EXPECT_EQ(g.s.boomerang.returning, 1);
  EXPECT_EQ(frames_until_the_flight_ends(1000), 368);
  EXPECT_EQ(g.s.boomerang.x, 351);
  EXPECT_EQ(g.s.boomerang.y, 100);
  EXPECT_EQ(g.s.world.screen_x, 39);
}

}  // namespace

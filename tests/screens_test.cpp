/*
 * Tests for the screen-edge step and the world wrap, run through test::GameHarness. The thresholds
 * on hero position pick the neighbouring screen and the re-entry point, and screen_edges returns
 * frame_loop on a crossing. A crossing also clears enemies, coins and the turn. world_wrap folds a
 * column or row one past the grid back in on a later frame, so a crossing and its wrap are checked
 * across several frames.
 */
#include "game/screens.h"

#include <gtest/gtest.h>

#include "tests/game_harness.h"

namespace {

using game::Next;

// One hero start position, whether it crosses, and the position, column and row expected
// afterwards.
struct EdgeCase {
  float x, y;
  bool crosses;
  float new_x, new_y, column, row;
};

// Each threshold is strict. A crossing lands on the far side: 350 or -12 across, 200 or -12 down.
TEST(ScreenEdges, StrictThresholdsAndTheirReEntryPoints) {
  // The hero starts on column 20, row 10.
  const EdgeCase cases[] = {
      {-14, 100, false, -14, 100, 20, 10},
      {-15, 100, true, 350, 100, 19, 10},
      {354, 100, false, 354, 100, 20, 10},
      {355, 100, true, -12, 100, 21, 10},
      {100, -14, false, 100, -14, 20, 10},
      {100, -15, true, 100, 200, 20, 9},
      {100, 204, false, 100, 204, 20, 10},
      {100, 205, true, 100, -12, 20, 11},
      // Past the right and the bottom at once: the column changes first.
      {355, 205, true, -12, 205, 21, 10},
      {-15, -15, true, 350, -15, 19, 10},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    test::GameHarness g;
    g.s.hero.x = c.x;
    g.s.hero.y = c.y;
    g.s.world.screen_x = 20;
    g.s.world.screen_y = 10;
    // A crossing ends the frame early with frame_loop and sets screen_changed to 1.
    EXPECT_EQ(game::screen_edges(g.s, g.rt), c.crosses ? Next::frame_loop : Next::go_on);
    EXPECT_EQ(g.s.hero.x, c.new_x);
    EXPECT_EQ(g.s.hero.y, c.new_y);
    EXPECT_EQ(g.s.world.screen_x, c.column);
    EXPECT_EQ(g.s.world.screen_y, c.row);
    EXPECT_EQ(g.s.world.screen_changed, c.crosses ? 1 : 0);
  }
}

// Enemies only lose alive and coins only lose present, with spawn_roll set to 1. Drops, the bomb,
// napalm and the beast are left untouched.
TEST(ScreenEdges, AChangeClearsEnemiesCoinsAndTheTurnOnly) {
  test::GameHarness g;
  game::GameState& s = g.s;
  // 400 is past the right threshold of 354.
  s.hero.x = 400;
  for (game::EnemySlot& enemy : s.enemies) {
    enemy.alive = 1;
    enemy.hp = 3;
    enemy.x = 40;
  }
  for (game::Coin& coin : s.coins) {
    coin.spawn_roll = 500;
    coin.present = 1;
    coin.x = 30;
  }
  s.heart_drops[2] = {.x = 70, .y = 80, .heal_roll = 5};
  s.turn = {.active = 1, .dark_flash_done = 1, .dark_flash_timer = 4};
  s.bomb.fuse_lit = 1;
  s.bomb.x = 90;
  s.napalm[1].active = 1;
  s.beast.active = 1;

  ASSERT_EQ(game::screen_edges(s, g.rt), Next::frame_loop);
  for (const game::EnemySlot& enemy : s.enemies) {
    EXPECT_EQ(enemy.alive, 0);
    EXPECT_EQ(enemy.hp, 3);
    EXPECT_EQ(enemy.x, 40);
  }
  for (const game::Coin& coin : s.coins) {
    EXPECT_EQ(coin.spawn_roll, 1);
    EXPECT_EQ(coin.present, 0);
    EXPECT_EQ(coin.x, 30);
  }
  EXPECT_EQ(s.turn.active, 0);
  EXPECT_EQ(s.turn.dark_flash_done, 1);
  EXPECT_EQ(s.heart_drops[2].x, 70);
  EXPECT_EQ(s.bomb.fuse_lit, 1);
  EXPECT_EQ(s.bomb.x, 90);
  EXPECT_EQ(s.napalm[1].active, 1);
  EXPECT_EQ(s.beast.active, 1);
  EXPECT_EQ(s.world.screen_changed, 1);
}

TEST(WorldWrap, FoldsOutOfRangeScreensBackIntoTheGrid) {
  struct WrapCase {
    float column, row, wrapped_column, wrapped_row;
  };
  // Column 101 folds to 1 and -1 to 100, and rows 51 and -1 fold to 1 and 50. The cases show 0,
  // 102 and 52 left as they are.
  const WrapCase cases[] = {
      {101, 25, 1, 25}, {-1, 25, 100, 25},  {50, 51, 50, 1}, {50, -1, 50, 50},
      {101, 51, 1, 1},  {-1, -1, 100, 50},  {0, 0, 0, 0},    {100, 50, 100, 50},
      {1, 1, 1, 1},     {102, 52, 102, 52},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
    test::GameHarness g;
    g.s.world.screen_x = c.column;
    g.s.world.screen_y = c.row;
    game::world_wrap(g.s, g.rt);
    EXPECT_EQ(g.s.world.screen_x, c.wrapped_column);
    EXPECT_EQ(g.s.world.screen_y, c.wrapped_row);
  }
}

// A hero outdoors on (column, row) at (x, y), facing right.
void outdoors_at(test::GameHarness& g, float column, float row, float x, float y) {
  g.s.world.screen_x = column;
  g.s.world.screen_y = row;
  g.s.hero.x = x;
  g.s.hero.y = y;
  g.s.hero.facing = 4;
}

// The crossing frame moves the column to 101 and leaves the pressed key queued. The next frame
// wraps to 1 and reads it, moving x from -12 to -11.
TEST(ScreenEdges, TheWrapTakesEffectOneFrameLateAndTheCrossingFrameReadsNoKeys) {
  test::GameHarness g;
  outdoors_at(g, 100, 25, 355, 100);
  g.press("d");

  EXPECT_EQ(g.frame(), Next::frame_loop);
  EXPECT_EQ(g.s.world.screen_x, 101);
  EXPECT_EQ(g.s.hero.x, -12);
  EXPECT_EQ(g.rt.keys().size(), 1);

  EXPECT_EQ(g.frame(), Next::frame_loop);
  EXPECT_EQ(g.s.world.screen_x, 1);
  EXPECT_EQ(g.s.hero.x, -11);
}

// Past both edges the column changes first. The row crosses on the second frame, and both wrap on
// the third.
TEST(ScreenEdges, PastTwoEdgesTheRowWaitsAFrameAndTheColumnWrapAnother) {
  test::GameHarness g;
  outdoors_at(g, 100, 50, 355, 205);

  g.frame();
  EXPECT_EQ(g.s.world.screen_x, 101);
  EXPECT_EQ(g.s.world.screen_y, 50);
  EXPECT_EQ(g.s.hero.y, 205);

  g.frame();
  EXPECT_EQ(g.s.world.screen_x, 101);
  EXPECT_EQ(g.s.world.screen_y, 51);
  EXPECT_EQ(g.s.hero.y, -12);

  g.frame();
  EXPECT_EQ(g.s.world.screen_x, 1);
  EXPECT_EQ(g.s.world.screen_y, 1);
}

TEST(ScreenEdges, StepsBackAcrossAfterEnteringFromEachSide) {
  struct BackCase {
    const char* name;
    float x, y;
    char key;
    int steps_back;
  };
  // steps_back comes from one unit per key. For example, from 350 the fifth 'd' reaches 355, past
  // 354, and from -12 the third 'a' reaches -15.
  const BackCase cases[] = {
      {"left", -15, 100, 'd', 5},
      {"right", 355, 100, 'a', 3},
      {"top", 100, -15, 'x', 5},
      {"bottom", 100, 205, 'w', 3},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameHarness g;
    outdoors_at(g, 10, 10, c.x, c.y);
    ASSERT_EQ(g.frame(), Next::frame_loop);
    g.frame();  // wraps nothing, reads the keys of the steps back
    const float column = g.s.world.screen_x, row = g.s.world.screen_y;
    // One step short of the threshold, so the two frames must leave the screen unchanged.
    g.press(std::string(c.steps_back - 1, c.key));
    g.frame();
    g.frame();
    EXPECT_EQ(g.s.world.screen_x, column);
    EXPECT_EQ(g.s.world.screen_y, row);
    g.press(std::string(1, c.key));
    g.frame();
    g.frame();
    EXPECT_EQ(g.s.world.screen_x, 10);
    EXPECT_EQ(g.s.world.screen_y, 10);
  }
}

// At 358 the hero crosses even with inside_building set, and the flag stays 1.
TEST(ScreenEdges, ApplyIndoorsBeforeTheRoomsOwnExits) {
  test::GameHarness g;
  outdoors_at(g, 60, 30, 358, 100);
  g.s.building.inside_building = 1;
  EXPECT_EQ(g.frame(), Next::frame_loop);
  EXPECT_EQ(g.s.world.screen_x, 61);
  EXPECT_EQ(g.s.hero.x, -12);
  EXPECT_EQ(g.s.building.inside_building, 1);
}

// The clock only advances on the frame after the crossing. Enemies alive and in contact before the
// change give no experience and no heart drops, and screen_changed is back to 0.
TEST(ScreenEdges, TheCrossingFrameSkipsTheClockAndTheOldEnemiesLeaveNothing) {
  test::GameHarness g;
  outdoors_at(g, 40, 20, 100, 205);
  for (game::EnemySlot& enemy : g.s.enemies) {
    enemy.alive = 1;
    enemy.contact = 1;
    enemy.kind = 2;
    enemy.x = 160;
    enemy.y = 20;
  }
  g.s.clock.frames = 300;

  EXPECT_EQ(g.frame(), Next::frame_loop);
  EXPECT_EQ(g.s.clock.frames, 300);
  g.frame();
  EXPECT_EQ(g.s.clock.frames, 301);
  EXPECT_EQ(g.s.hero.exp, 0);
  EXPECT_EQ(g.s.world.screen_changed, 0);
  for (const game::HeartDrop& drop : g.s.heart_drops) {
    EXPECT_EQ(drop.x, 0);
    EXPECT_EQ(drop.y, 0);
  }
}

}  // namespace

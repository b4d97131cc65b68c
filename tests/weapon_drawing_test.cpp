// What the bomb, the napalm pots and the cross boomerang draw, on a page
// cleared to green so that their black parts show.
#include <gtest/gtest.h>

#include "game/bomb.h"
#include "game/boomerang.h"
#include "game/napalm.h"
#include "tests/game_harness.h"

namespace {

constexpr int kGround = 2;

struct Pixel {
  int x, y;
  int colour;
};

struct WeaponDrawingTest : ::testing::Test {
  test::GameHarness g;
  WeaponDrawingTest() {
    g.rt.set_color(15, kGround);
    g.rt.screen_clear();
  }
  void expect_pixels(std::initializer_list<Pixel> pixels) {
    for (const Pixel p : pixels) {
      EXPECT_EQ(g.pixel(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    }
  }
};

TEST_F(WeaponDrawingTest, BombIsAGreyBodyWithAWhiteFuseAndARedSpark) {
  g.s.inventory.bomb_count = 2;
  g.s.hero = {.x = 100, .y = 100};
  g.s.bomb.request = 1;
  game::bomb_update(g.s, g.rt);
  // clang-format off
  expect_pixels({
      {100, 101, 8}, {100, 102, 8}, {103, 101, 8}, {103, 102, 8},  // sides
      {101, 100, 8}, {101, 103, 8}, {102, 101, 8}, {102, 103, 8},  // body
      {102, 100, 15}, {102, 99, 15}, {102, 97, 15}, {102, 96, 4},  // fuse and spark
      {100, 100, kGround}, {103, 100, kGround}, {100, 103, kGround}, {102, 95, kGround},
  });
  // clang-format on
}

TEST_F(WeaponDrawingTest, DetonationFrameDrawsTheBombAndTheRing) {
  g.s.inventory.bomb_count = 2;
  g.s.bomb = {.x = 160, .y = 100, .visible = 1, .fuse_lit = 1, .timer = 349};
  g.s.hero.x = 0;
  game::bomb_update(g.s, g.rt);
  expect_pixels({{161, 100, 8}, {162, 96, 4}, {200, 100, 4}, {120, 100, 4}, {160, 100, kGround}});
}

TEST_F(WeaponDrawingTest, StandingPotIsBlackAndBurningPotHasARedFlameOverItsBottom) {
  g.s.inventory.napalm_drops = 5;
  g.s.napalm[0] = {.active = 1, .x = 100, .y = 100, .timer = 0};
  g.s.napalm[1] = {.active = 1, .x = 200, .y = 100, .timer = 99};
  game::napalm_update(g.s, g.rt);
  // clang-format off
  expect_pixels({
      // standing: 4 columns, 7 rows tall in the middle, 5 at the sides
      {100, 100, 0}, {100, 104, 0}, {100, 99, kGround}, {100, 105, kGround},
      {101, 99, 0}, {101, 105, 0}, {101, 98, kGround}, {102, 106, kGround},
      {103, 102, 0}, {104, 102, kGround},
      // burning: a flame up to 12 rows tall; only the bottom stays black
      {200, 94, 4}, {200, 93, kGround}, {201, 93, 4}, {202, 92, 4}, {202, 91, kGround},
      {203, 94, 4}, {200, 103, 4}, {200, 104, 0}, {201, 104, 0}, {202, 105, 0},
      {203, 104, 0}, {204, 100, kGround},
  });
  // clang-format on
}

TEST_F(WeaponDrawingTest, CrossIsABlackFiveByFiveX) {
  g.s.hero.facing = 0;
  g.s.boomerang = {.active = 1, .x = 50, .y = 60};
  game::boomerang_update(g.s, g.rt);
  // clang-format off
  expect_pixels({
      {50, 60, 0}, {51, 61, 0}, {52, 62, 0}, {53, 63, 0}, {54, 64, 0},  // one stroke
      {50, 64, 0}, {51, 63, 0}, {53, 61, 0}, {54, 60, 0},               // the other
      {51, 60, kGround}, {52, 60, kGround}, {50, 62, kGround}, {55, 60, kGround},
      {50, 65, kGround},
  });
  // clang-format on
}

}  // namespace

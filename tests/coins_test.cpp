/*
 * Checks coin spawning, pickup and drawing, and the heart drops, both alone and within whole
 * frames. Coin tests run coin_update then coin_pickup_2 through CoinRun. They predict each random
 * result by peeking at the source's coming values with upcoming_values and reducing them with
 * roll_of, or they force a single roll with script_next_roll. Coins and drops draw from one shared
 * source, so several tests pin the order of the draws: spawn rolls, then spawn positions, then
 * coin values, then heals.
 */
#include "game/coins.h"

#include <gtest/gtest.h>

#include "tests/game_harness.h"
#include "tests/random_script.h"

namespace {

using game::Coin;
using game::HeartDrop;
using test::roll_of;
using test::upcoming_values;

// A lying coin, with nothing else on the field that draws a roll.
Coin lying_at(float x, float y) {
  return Coin{.spawn_roll = 0, .present = 1, .x = x, .y = y};
}

// Runs the coin half of a frame, coin_update before coin_pickup_2, which is the order whose draws
// the tests below predict.
struct CoinRun : test::GameHarness {
  void coin_frame() {
    game::coin_update(s, rt);
    game::coin_pickup_2(s, rt);
  }
};

struct BoxCase {
  float dx;
  float dy;
  bool taken;
};

class CoinBox : public CoinRun, public ::testing::TestWithParam<std::tuple<int, BoxCase>> {};

// The pickup box runs from the coin's x to x + 5 and from y - 1 to y + 6, so dx of 6 or -1 and dy
// of 7 or -2 miss. A taken coin adds its value roll plus 5 to the money and goes back to waiting
// with spawn_roll 1.
TEST_P(CoinBox, TakesTheCoinOnlyInsideItsBox) {
  const auto [which, box] = GetParam();
  s.coins[0] = lying_at(100, 50);
  s.coins[1] = lying_at(100, 50);
  s.coins[1 - which] = lying_at(250, 150);  // the other coin, out of reach
  s.hero.x = 100 + box.dx;
  s.hero.y = 50 + box.dy;
  // Both coins lie with no spawn roll pending, so the first coming value is the pickup's value
  // roll.
  const float value = roll_of(upcoming_values(rt, 1)[0], 6);

  coin_frame();

  const Coin& coin = s.coins[which];
  EXPECT_EQ(coin.present, box.taken ? 0 : 1);
  EXPECT_EQ(coin.spawn_roll, box.taken ? 1 : 0);
  EXPECT_EQ(s.hero.money, box.taken ? value + 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothCoins, CoinBox,
    ::testing::Combine(::testing::Values(0, 1),
                       ::testing::Values(BoxCase{0, 0, true}, BoxCase{5, 6, true},
                                         BoxCase{0, -1, true}, BoxCase{5, -1, true},
                                         BoxCase{0, 6, true}, BoxCase{6, 0, false},
                                         BoxCase{0, 7, false}, BoxCase{-1, 0, false},
                                         BoxCase{0, -2, false})));

// Each waiting coin draws roll_of(value, 1000) into spawn_roll every frame, with coin 0 drawing
// before coin 1. Coin 0, not rolling 0 here, stays absent.
TEST(CoinRoll, AWaitingCoinRerollsEveryFrameUntilItComesUpZero) {
  CoinRun run;
  run.s.coins[0].spawn_roll = 1;
  run.s.coins[1].spawn_roll = 1;
  const std::vector<float> values = upcoming_values(run.rt, 2);

  run.coin_frame();

  EXPECT_EQ(run.s.coins[0].spawn_roll, roll_of(values[0], 1000));
  EXPECT_EQ(run.s.coins[1].spawn_roll, roll_of(values[1], 1000));
  EXPECT_EQ(run.s.coins[0].present, 0);
}

// Forcing the spawn roll to 0 makes the coin appear this frame. Its x comes from the next value in
// range 290 and its y from the one after in range 190.
TEST(CoinRoll, ARollOfZeroPlacesTheCoinFromTheNextTwoValues) {
  CoinRun run;
  run.s.coins[0].spawn_roll = 1;
  run.s.coins[1] = lying_at(250, 150);
  test::script_next_roll(run.rt, 1000, 0);
  run.s.hero.x = 400;  // nowhere near
  std::vector<float> values = upcoming_values(run.rt, 3);

  run.coin_frame();

  const Coin& coin = run.s.coins[0];
  EXPECT_EQ(coin.present, 1);
  EXPECT_EQ(coin.spawn_roll, 0);
  EXPECT_EQ(coin.x, roll_of(values[1], 290));
  EXPECT_EQ(coin.y, roll_of(values[2], 190));
}

TEST(CoinRoll, SpawnsStayInsideTheirRangeAtTheTopOfTheSource) {
  CoinRun run;
  run.s.coins[1] = lying_at(250, 150);
  // A waiting coin whose roll is already 0 spawns without a roll of its own;
  // the largest value the source can give then lands it at (289, y).
  test::script_next_roll(run.rt, 290, 289);
  run.s.hero.x = 400;

  run.coin_frame();

  // 289 is the top of range 290, so x never reaches 290.
  EXPECT_EQ(run.s.coins[0].x, 289);
  EXPECT_LE(run.s.coins[0].y, 189);
}

// Coin 0 starts waiting with a roll of 0, so values 0 and 1 place it. Putting the hero on that
// spot lets coin_pickup_2 take it in the same frame, drawing its value from the third value and
// resetting spawn_roll to 1.
TEST(CoinRoll, ACoinSpawnedUnderTheHeroIsTakenOnItsFirstFrame) {
  CoinRun run;
  run.s.coins[1] = lying_at(300, 300);
  const std::vector<float> values = upcoming_values(run.rt, 3);
  run.s.hero.x = roll_of(values[0], 290);
  run.s.hero.y = roll_of(values[1], 190);

  run.coin_frame();

  EXPECT_EQ(run.s.coins[0].present, 0);
  EXPECT_EQ(run.s.coins[0].spawn_roll, 1);
  EXPECT_EQ(run.s.hero.money, roll_of(values[2], 6) + 5);
}

// Both coins fall inside the hero's box at (103, 52). Each adds its own roll plus 5, coin 0
// drawing first, and coin_value_roll is left holding coin 1's roll.
TEST(CoinRoll, BothCoinsTakenInOneFrameEachWithItsOwnValue) {
  CoinRun run;
  run.s.coins[0] = lying_at(100, 50);
  run.s.coins[1] = lying_at(102, 51);
  run.s.hero = {.x = 103, .y = 52, .money = 1000};
  const std::vector<float> values = upcoming_values(run.rt, 2);

  run.coin_frame();

  EXPECT_EQ(run.s.hero.money, 1000 + roll_of(values[0], 6) + 5 + roll_of(values[1], 6) + 5);
  EXPECT_EQ(run.s.coin_value_roll, roll_of(values[1], 6));
  EXPECT_EQ(run.s.coins[0].present, 0);
  EXPECT_EQ(run.s.coins[1].present, 0);
}

TEST(CoinRoll, RandomValuesAreDrawnRollsFirstThenPlacesThenValuesThenHeals) {
  // Coin 1 waits and comes up; coin 2 lies under the hero; a heart drop lies
  // under the hero too. The draws must go: coin 1's roll, coin 1's x and y,
  // coin 2's value, the drop's heal.
  CoinRun run;
  run.s.coins[0].spawn_roll = 1;
  run.s.coins[1] = lying_at(100, 50);
  run.s.heart_drops[4] = HeartDrop{.x = 100, .y = 50};
  run.s.hero = {.x = 100, .y = 50, .health = 10};
  test::script_next_roll(run.rt, 1000, 0);
  const std::vector<float> values = upcoming_values(run.rt, 5);

  run.coin_frame();
  game::heart_drops(run.s, run.rt);

  EXPECT_EQ(run.s.coins[0].x, roll_of(values[1], 290));
  EXPECT_EQ(run.s.coins[0].y, roll_of(values[2], 190));
  // Unless the spawned coin lies under the hero, coin 2's value is next.
  ASSERT_EQ(run.s.coins[0].present, 1);
  EXPECT_EQ(run.s.hero.money, roll_of(values[3], 6) + 5);
  EXPECT_EQ(run.s.heart_drops[4].heal_roll, roll_of(values[4], 12));
  EXPECT_EQ(run.s.hero.health, 10 + roll_of(values[4], 12) + 1);
}

// --- heart drops ---------------------------------------------------------

struct HealCase {
  float health;
  int heal_roll;
  float health_after;
  bool used_up;
};

class HeartHeal : public test::GameHarness, public ::testing::TestWithParam<HealCase> {};

// A touched drop stores its roll in heal_roll and heals roll + 1. If that lands at or under 300,
// the drop is used up and its x and y are set to 0; otherwise health is set to 300 and the drop
// stays. So 288 + 11 + 1 = 300 uses the drop, while 289 + 11 + 1 = 301 is capped at 300 and leaves
// it.
TEST_P(HeartHeal, UsesTheDropOnlyWhenTheWholeHealFitsUnderTheCap) {
  const HealCase c = GetParam();
  s.heart_drops[2] = HeartDrop{.x = 60, .y = 70};
  s.hero = {.x = 60, .y = 70, .health = c.health};
  test::script_next_roll(rt, 12, c.heal_roll);

  game::heart_drops(s, rt);

  EXPECT_EQ(s.heart_drops[2].heal_roll, c.heal_roll);
  EXPECT_EQ(s.hero.health, c.health_after);
  EXPECT_EQ(s.heart_drops[2].x, c.used_up ? 0 : 60);
  EXPECT_EQ(s.heart_drops[2].y, c.used_up ? 0 : 70);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeartHeal,
    ::testing::Values(HealCase{290, 9, 300, true}, HealCase{295, 9, 300, false},
                      HealCase{300, 0, 300, false}, HealCase{300, 11, 300, false},
                      HealCase{100, 0, 101, true}, HealCase{100, 11, 112, true},
                      HealCase{288, 11, 300, true}, HealCase{289, 11, 300, false},
                      HealCase{290, 10, 300, false}));

struct DropBoxCase {
  float drop_x;
  float drop_y;
  float dx;
  float dy;
  bool touched;
};

class HeartBox : public test::GameHarness, public ::testing::TestWithParam<DropBoxCase> {};

// The touch box runs from the drop's x to x + 3 and from y to y + 5. A drop with 0 in either
// coordinate counts as absent, while negative coordinates are real. Comparing the random state
// shows that the heal roll is drawn only on a touch.
TEST_P(HeartBox, TouchesOnlyInsideTheBoxOfAnExistingDrop) {
  const DropBoxCase c = GetParam();
  s.heart_drops[7] = HeartDrop{.x = c.drop_x, .y = c.drop_y};
  s.hero = {.x = c.drop_x + c.dx, .y = c.drop_y + c.dy, .health = 50};
  const std::uint32_t state_before = rt.random().state();

  game::heart_drops(s, rt);

  EXPECT_EQ(s.hero.health > 50, c.touched);
  EXPECT_EQ(rt.random().state() != state_before, c.touched) << "a roll is drawn only at a touch";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeartBox,
    ::testing::Values(DropBoxCase{80, 90, 0, 0, true}, DropBoxCase{80, 90, 3, 5, true},
                      DropBoxCase{80, 90, 4, 0, false}, DropBoxCase{80, 90, 0, 6, false},
                      DropBoxCase{80, 90, -1, 0, false}, DropBoxCase{80, 90, 0, -1, false},
                      // an enemy killed off the page leaves a real drop
                      DropBoxCase{-20, -30, 1, 1, true},
                      // 0 in either coordinate is no drop at all
                      DropBoxCase{0, 90, 0, 0, false}, DropBoxCase{80, 0, 0, 0, false},
                      DropBoxCase{0, 0, 0, 0, false}));

// At 300 health the heal never fits, so the drop stays, yet every frame with the hero on it still
// draws a heal roll.
TEST(HeartDrops, AFullHeroLeavesTheDropButStillDrawsARollEachFrame) {
  test::GameHarness run;
  run.s.heart_drops[0] = HeartDrop{.x = 10, .y = 20};
  run.s.hero = {.x = 10, .y = 20, .health = 300};
  for (int frame = 0; frame < 3; ++frame) {
    const std::uint32_t before = run.rt.random().state();
    game::heart_drops(run.s, run.rt);
    EXPECT_NE(run.rt.random().state(), before);
  }
  EXPECT_EQ(run.s.heart_drops[0].x, 10);
  EXPECT_EQ(run.s.hero.health, 300);
}

// The hero at (11, 21) is inside both drops' boxes. Slot 1 rolls before slot 6, and each heals its
// own roll + 1.
TEST(HeartDrops, EachDropHealsInTurnWithItsOwnRoll) {
  test::GameHarness run;
  run.s.heart_drops[1] = HeartDrop{.x = 10, .y = 20};
  run.s.heart_drops[6] = HeartDrop{.x = 11, .y = 21};
  run.s.hero = {.x = 11, .y = 21, .health = 1};
  const std::vector<float> values = upcoming_values(run.rt, 2);

  game::heart_drops(run.s, run.rt);

  EXPECT_EQ(run.s.heart_drops[1].heal_roll, roll_of(values[0], 12));
  EXPECT_EQ(run.s.heart_drops[6].heal_roll, roll_of(values[1], 12));
  EXPECT_EQ(run.s.hero.health, 1 + roll_of(values[0], 12) + 1 + roll_of(values[1], 12) + 1);
}

// --- drawing -----------------------------------------------------------------

namespace drawing {

struct PixelCase {
  int x;
  int y;
  int colour;
};

// Checks each listed pixel and names its coordinates on a failure.
void expect_pixels(const test::GameHarness& run, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& p : cases) {
    EXPECT_EQ(run.pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
}

// A coin at (x, y) is four columns. The outer two are colour 44 from y to y + 5; the inner two run
// from y - 1 to y + 6 in colours 43 and 44. Only coin_update runs, so nothing is picked up.
TEST(CoinDrawing, FourVerticalLinesTheMiddleOnesLonger) {
  test::GameHarness run;
  run.s.coins[1] = lying_at(100, 50);
  run.s.coins[0] = {.spawn_roll = 0, .present = 1, .x = 200, .y = 0};
  run.s.hero.x = 400;
  game::coin_update(run.s, run.rt);
  expect_pixels(run, {{100, 50, 44},
                      {100, 55, 44},
                      {100, 49, 0},
                      {100, 56, 0},
                      {101, 49, 43},
                      {101, 56, 43},
                      {101, 57, 0},
                      {102, 49, 44},
                      {102, 56, 44},
                      {103, 50, 44},
                      {103, 55, 44},
                      {103, 49, 0},
                      {104, 52, 0},
                      // a coin at the top row: its middle columns start off the page
                      {200, 0, 44},
                      {201, 0, 43},
                      {201, 6, 43},
                      {201, 7, 0}});
}

// A drop at (x, y) is a vertical bar from y to y + 5 and a crossbar at y + 2 from x - 2 to x + 3,
// all in colour 13.
TEST(HeartDrawing, ABarWithACrossBarInColour13) {
  test::GameHarness run;
  run.s.heart_drops[3] = HeartDrop{.x = 60, .y = 70};
  run.s.heart_drops[5] = HeartDrop{.x = 0, .y = 90};  // no drop: nothing drawn
  run.s.hero.x = 400;
  game::heart_drops(run.s, run.rt);
  expect_pixels(run, {{60, 70, 13},
                      {60, 75, 13},
                      {60, 76, 0},
                      {58, 72, 13},
                      {63, 72, 13},
                      {57, 72, 0},
                      {64, 72, 0},
                      {0, 90, 0},
                      {0, 92, 0}});
}

}  // namespace drawing

// --- whole frames --------------------------------------------------------------

TEST(CoinFrames, AScreenChangeTakesTheLyingCoinAwayButNotTheHeartDrop) {
  // The first frame moves the world to screen 41. The lying coin is removed and set waiting, while
  // the heart drop keeps its coordinates and is drawn there on the following frame.
  test::GameHarness run;
  // Just arrived: the empty enemy slots leave no drops of their own yet.
  run.s.world = {.screen_x = 40, .screen_y = 5, .screen_changed = 1};
  run.s.hero = {.x = 355, .y = 100, .facing = 4, .health = 50};
  run.s.coins[0] = lying_at(100, 150);
  run.s.heart_drops[2] = HeartDrop{.x = 60, .y = 70};

  EXPECT_EQ(run.frame(), game::Next::frame_loop);
  EXPECT_EQ(run.s.world.screen_x, 41);
  EXPECT_EQ(run.s.coins[0].present, 0);
  EXPECT_EQ(run.s.coins[0].spawn_roll, 1);

  run.frame();
  EXPECT_EQ(run.s.heart_drops[2].x, 60);
  EXPECT_EQ(run.pixel(60, 70), 13) << "drawn at the same place on the new screen";
  EXPECT_EQ(run.pixel(100, 150), 0) << "no coin";
}

// Indoors a lying coin is drawn, with (201, 150) in its inner column, then removed and set waiting
// within the same frame. The drop under the hero heals and is used up as it would be outdoors.
TEST(CoinFrames, IndoorsNoCoinOutlastsItsFrame) {
  test::GameHarness run;
  run.s.world = {.screen_x = 50, .screen_y = 25};
  run.s.building = {.inside_building = 1, .interior_kind = 2};
  run.s.frame.background_colour = 14;
  run.s.hero = {.x = 100, .y = 100, .facing = 2, .health = 100};
  run.s.coins[0] = lying_at(200, 150);
  run.s.heart_drops[0] = HeartDrop{.x = 100, .y = 100};

  run.frame();

  EXPECT_EQ(run.s.coins[0].present, 0);
  EXPECT_EQ(run.s.coins[0].spawn_roll, 1);
  EXPECT_EQ(run.pixel(201, 150), 43) << "drawn on its one frame";
  EXPECT_EQ(run.s.heart_drops[0].x, 0) << "a drop is taken indoors too";
  EXPECT_GT(run.s.hero.health, 100);
}

}  // namespace

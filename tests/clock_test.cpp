/*
 * Drives game::day_clock and game::badge_update on a fresh harness state and checks what they
 * write back. The clock tests set frames and hour, call the clock once or in a loop, and read the
 * counters, the ground colour, the spell charges and the church treasures. The badge tests place
 * the hero, the badge and the current screen, call the update once, and read the taken flag, the
 * inventory and pixels on the page. The recharge helper clears the treasures after each return, so
 * every return within the hour is counted on its own.
 */
#include "game/clock.h"

#include <gtest/gtest.h>

#include "tests/game_harness.h"

namespace {

// One call of the clock: the frames and hour going in, then the frame count, hour and ground
// colour expected after it. The ground is preset to 7, which no case expects, so every case proves
// that the call wrote the colour.
struct TickCase {
  float frames;
  float hour;
  float frames_after;
  float hour_after;
  float ground_after;
};

class ClockTick : public test::GameHarness, public ::testing::TestWithParam<TickCase> {};

TEST_P(ClockTick, CountsFramesIntoHoursAndSetsTheGroundOutdoors) {
  const TickCase c = GetParam();
  s.clock.frames = c.frames;
  s.clock.hour = c.hour;
  s.frame.background_colour = 7;

  game::day_clock(s, rt);

  EXPECT_EQ(s.clock.frames, c.frames_after);
  EXPECT_EQ(s.clock.hour, c.hour_after);
  EXPECT_EQ(s.frame.background_colour, c.ground_after);
}

// Frame 599 is the last of an hour: the next call resets frames to 0 and adds one to the hour,
// while 598 only counts on. The ground is 2 below hour 150 and 0 from it, judged on the hour after
// this call's increment. So 149 at frame 599 becomes 150 and is already dark, and hour 299 at
// frame 599 is dark before it wraps to 0.
INSTANTIATE_TEST_SUITE_P(Boundaries, ClockTick,
                         ::testing::Values(TickCase{0, 0, 1, 0, 2}, TickCase{598, 0, 599, 0, 2},
                                           TickCase{599, 0, 0, 1, 2},
                                           TickCase{598, 149, 599, 149, 2},
                                           TickCase{599, 149, 0, 150, 0},
                                           TickCase{0, 150, 1, 150, 0},
                                           TickCase{10, 298, 11, 298, 0},
                                           // the day's last frame: dark, then hour 0
                                           TickCase{599, 299, 0, 0, 0}));

// Indoors the clock still counts from 0 to 1 frames, but the ground colour set before the call
// stays as it was, even at hour 200, which outdoors would be dark.
TEST(DayClock, IndoorsTheGroundDoesNotFollowTheClock) {
  test::GameHarness run;
  run.s.building.inside_building = 1;
  run.s.frame.background_colour = 14;
  run.s.clock.hour = 200;
  game::day_clock(run.s, run.rt);
  EXPECT_EQ(run.s.frame.background_colour, 14);
  EXPECT_EQ(run.s.clock.frames, 1);
}

// 600 calls are one full hour of frames: the clock ends at hour 1 with the frame counter back at
// 0.
TEST(DayClock, HourZeroFollowsSixHundredFramesAfterTheStart) {
  test::GameHarness run;
  for (int frame = 0; frame < 600; ++frame) game::day_clock(run.s, run.rt);
  EXPECT_EQ(run.s.clock.hour, 1);
  EXPECT_EQ(run.s.clock.frames, 0);
}

struct Recharge {
  int frames = 0;
  float flash_kill = 0;
  float beast = 0;
  float turn = 0;
  int treasure_returns = 0;
};

// Runs the clock from the frame before the recharge hour for `count` frames,
// taking the church treasures away again whenever they come back.
Recharge run_through_recharge_hour(bool learned, int count) {
  test::GameHarness run;
  // Starting at the last frame of hour 298, the first call enters hour 299 at frame 0 and the
  // 601st wraps to hour 0. So the run covers every frame of hour 299 exactly once.
  run.s.clock = {.frames = 599, .hour = 298};
  const float flag = learned ? 1 : 0;
  run.s.inventory.flash_kill_learned = flag;
  run.s.inventory.beast_learned = flag;
  run.s.inventory.turn_learned = flag;
  Recharge seen;
  for (int frame = 0; frame < count; ++frame) {
    game::day_clock(run.s, run.rt);
    // The diamond must come back together with the cross. Clearing both right after lets the next
    // return be seen on its own.
    if (run.s.treasures.church_cross_present == 1) {
      EXPECT_EQ(run.s.treasures.church_diamond_present, 1);
      ++seen.treasure_returns;
      run.s.treasures = {};
    }
  }
  seen.flash_kill = run.s.inventory.flash_kill_charges;
  seen.beast = run.s.inventory.beast_charges;
  seen.turn = run.s.inventory.turn_charges;
  EXPECT_EQ(run.s.clock.treasure_refill_count, 0) << "back at its start after the hour";
  return seen;
}

// Each of the 600 frames of hour 299 adds 14, 3 and 7 charges when the spells are learned. One
// return every third frame gives 600 / 3 = 200 returns.
TEST(DayClock, EveryOneOfTheSixHundredFramesOfHour299Recharges) {
  const Recharge seen = run_through_recharge_hour(true, 601);
  EXPECT_EQ(seen.flash_kill, 14 * 600);
  EXPECT_EQ(seen.beast, 3 * 600);
  EXPECT_EQ(seen.turn, 7 * 600);
  EXPECT_EQ(seen.treasure_returns, 200);
}

TEST(DayClock, NothingLearnedOnlyTheTreasuresCome) {
  const Recharge seen = run_through_recharge_hour(false, 601);
  EXPECT_EQ(seen.flash_kill, 0);
  EXPECT_EQ(seen.beast, 0);
  EXPECT_EQ(seen.turn, 0);
  EXPECT_EQ(seen.treasure_returns, 200);
}

// The returns follow the refill counter, not the frame number: starting mid-hour at frame 10, they
// still fall on the 3rd, 6th and 9th calls.
TEST(DayClock, TheTreasuresComeBackOnEveryThirdFrameOfTheHour) {
  test::GameHarness run;
  run.s.clock = {.frames = 10, .hour = 299};
  std::vector<int> returned;
  for (int frame = 1; frame <= 9; ++frame) {
    game::day_clock(run.s, run.rt);
    if (run.s.treasures.church_cross_present == 1) returned.push_back(frame);
    run.s.treasures = {};
  }
  EXPECT_EQ(returned, (std::vector<int>{3, 6, 9}));
}

// --- badge ----------------------------------------------------------------

struct BadgeCase {
  float x;
  float y;
  float exp;
  bool taken;
};

class BadgeTake : public test::GameHarness, public ::testing::TestWithParam<BadgeCase> {};

// The badge and the current screen are both at (40, 12). The badge is taken when the hero stands
// within 145..155 in x and 105..115 in y, both ends included, with at least 4000 experience. The
// cases one step past each edge, and the one at 3999, pin these limits.
TEST_P(BadgeTake, TakesTheBadgeInsideItsBoxWithEnoughExperience) {
  const BadgeCase c = GetParam();
  s.world = {.screen_x = 40, .screen_y = 12};
  s.badge = {.screen_x = 40, .screen_y = 12};
  s.hero = {.x = c.x, .y = c.y, .exp = c.exp};

  game::badge_update(s, rt);

  EXPECT_EQ(s.badge.taken, c.taken ? 1 : 0);
  EXPECT_EQ(s.inventory.has_badge, c.taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, BadgeTake,
    ::testing::Values(BadgeCase{145, 105, 4000, true}, BadgeCase{155, 115, 4000, true},
                      BadgeCase{150, 110, 1e6, true}, BadgeCase{156, 110, 4000, false},
                      BadgeCase{144, 110, 4000, false}, BadgeCase{150, 104, 4000, false},
                      BadgeCase{150, 116, 4000, false}, BadgeCase{150, 110, 3999, false}));

struct BadgeSceneCase {
  float world_x;
  float world_y;
  float taken;
};

class BadgeElsewhere : public test::GameHarness, public ::testing::TestWithParam<BadgeSceneCase> {};

// With the hero inside the box and ample experience, a screen that differs in either coordinate,
// or a badge already marked taken, leaves the inventory without it.
TEST_P(BadgeElsewhere, IsNotTakenOffItsScreenOrOnceTaken) {
  const BadgeSceneCase c = GetParam();
  s.world = {.screen_x = c.world_x, .screen_y = c.world_y};
  s.badge = {.screen_x = 40, .screen_y = 12, .taken = c.taken};
  s.hero = {.x = 150, .y = 110, .exp = 5000};

  game::badge_update(s, rt);

  EXPECT_EQ(s.inventory.has_badge, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadgeElsewhere,
                         ::testing::Values(BadgeSceneCase{41, 12, 0}, BadgeSceneCase{40, 13, 0},
                                           BadgeSceneCase{40, 12, 1}));

TEST(Badge, IsTakenIndoorsOnItsScreenToo) {
  test::GameHarness run;
  run.s.building.inside_building = 1;
  run.s.world = {.screen_x = 3, .screen_y = 4};
  run.s.badge = {.screen_x = 3, .screen_y = 4};
  run.s.hero = {.x = 150, .y = 110, .exp = 4000};
  game::badge_update(run.s, run.rt);
  EXPECT_EQ(run.s.badge.taken, 1);
}

TEST(Badge, IsDrawnAsSixRedRaysFromBelowItsPoint) {
  test::GameHarness run;
  run.s.world = {.screen_x = 3, .screen_y = 4};
  run.s.badge = {.screen_x = 3, .screen_y = 4};
  game::badge_update(run.s, run.rt);
  struct Pixel {
    int x;
    int y;
    int colour;
  };
  for (const Pixel& p : {Pixel{150, 110, 4}, Pixel{150, 115, 4}, Pixel{145, 110, 4},
                         Pixel{155, 110, 4}, Pixel{145, 115, 4}, Pixel{155, 120, 4},
                         Pixel{145, 120, 4}, Pixel{155, 115, 0}, Pixel{150, 120, 0}}) {
    EXPECT_EQ(run.pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST(Badge, ATakenBadgeIsNotDrawn) {
  test::GameHarness run;
  run.s.world = {.screen_x = 3, .screen_y = 4};
  run.s.badge = {.screen_x = 3, .screen_y = 4, .taken = 1};
  game::badge_update(run.s, run.rt);
  EXPECT_EQ(run.pixel(150, 110), 0);
  EXPECT_EQ(run.pixel(150, 115), 0);
}

}  // namespace

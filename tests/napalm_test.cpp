/*
 * Runs game::napalm_update one frame at a time through a fixture that holds a game harness with 20
 * napalm drops in stock, and checks where launches land, how long pots burn and what their flames
 * kill. Each test writes a launch request, its aim, the slot counter and pot or enemy entries
 * straight into the state, calls step, and then finds pots again by exact position with pot_at.
 * The request flag also shows the result: it falls to 0 when a launch is placed and stays 1 while
 * the launch waits.
 */
#include "game/napalm.h"

#include <gtest/gtest.h>

#include "tests/game_harness.h"

namespace {

struct NapalmTest : ::testing::Test {
  test::GameHarness g;
  NapalmTest() { g.s.inventory.napalm_drops = 20; }
  void step() { game::napalm_update(g.s, g.rt); }
  void request_at(float x, float y) {
    g.s.napalm_launcher.request = 1;
    g.s.napalm_launcher.launch_x = x;
    g.s.napalm_launcher.launch_y = y;
  }
  // Pot number (1..4) placed at (x, y), or 0.
  int pot_at(float x, float y) const {
    for (int k = 0; k < game::kNapalmSlots; ++k) {
      const auto& pot = g.s.napalm[k];
      if (pot.active == 1 && pot.x == x && pot.y == y) return k + 1;
    }
    return 0;
  }
};

TEST_F(NapalmTest, LaunchesGoToPotsOneToFourThenWaitOneFrame) {
  // One request pending at the start of each frame; launch n aims at (n, n).
  struct Expect {
    int pot;  // which pot takes the pending launch this frame, 0: none
    float counter_after;
  };
  // The counter runs from 1 to 4 as launches are placed. On the frame after 4 it only resets to 0
  // and leaves the request pending, so the sixth frame puts launch 5 into pot 1.
  const Expect frames[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {1, 1}, {2, 2}};
  int launch = 1;
  for (const Expect e : frames) {
    SCOPED_TRACE(launch);
    if (g.s.napalm_launcher.request == 0) request_at(float(launch), float(launch));
    step();
    EXPECT_EQ(pot_at(float(launch), float(launch)), e.pot);
    EXPECT_EQ(g.s.napalm_launcher.slot_counter, e.counter_after);
    EXPECT_EQ(g.s.napalm_launcher.request, e.pot == 0 ? 1 : 0);
    if (e.pot != 0) ++launch;
  }
}

TEST_F(NapalmTest, LaunchOntoAPlacedPotMovesItWithItsTimerRunningOn) {
  g.s.napalm[0] = {.active = 1, .x = 10, .y = 10, .timer = 150};
  g.s.napalm_launcher.slot_counter = 0;
  request_at(60, 70);
  g.s.enemies[0] = {.alive = 1, .x = 60, .y = 70};
  step();
  EXPECT_EQ(pot_at(60, 70), 1);
  // The moved pot keeps its timer, which still advances by one per step: 150 becomes 151 and does
  // not start again.
  EXPECT_EQ(g.s.napalm[0].timer, 151);
  EXPECT_EQ(g.s.enemies[0].alive, 0);  // burns at once at its new place
}

TEST_F(NapalmTest, CounterDoesNotFollowPotsGoingOut) {
  request_at(1, 1);
  step();
  request_at(2, 2);
  step();
  // The pots are emptied, but the slot counter stays at 2 after two launches, so the third launch
  // goes to pot 3 and not to pot 1.
  for (auto& pot : g.s.napalm) pot = {};
  request_at(3, 3);
  step();
  EXPECT_EQ(pot_at(3, 3), 3);
}

TEST_F(NapalmTest, FlameKillsEnemiesWhosePositionLiesInItsBox) {
  struct Case {
    float dx, dy;
    bool dies;
  };
  // Measured from the pot, the killing box runs from dx 0 to 4 and from dy -8 to 3, edges
  // included. (4, 3) and (4, -8) die, and one pixel past any edge lives.
  const Case cases[] = {
      {0, 0, true},  {4, 3, true},   {0, -8, true}, {4, -8, true},  {2, 1, true},
      {5, 0, false}, {-1, 0, false}, {0, 4, false}, {0, -9, false}, {4, 4, false},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    g.s.napalm[1] = {.active = 1, .x = 100, .y = 100, .timer = 99};
    g.s.enemies[6] = {.alive = 1, .x = 100 + c.dx, .y = 100 + c.dy};
    g.s.enemies[2] = {.alive = 0, .x = 100, .y = 100};
    step();
    EXPECT_EQ(g.s.enemies[6].alive, c.dies ? 0 : 1);
    EXPECT_EQ(g.s.enemies[2].alive, 0);
  }
}

TEST_F(NapalmTest, PotStandsFor99FramesBurnsUntil5200AndIsThenFree) {
  request_at(100, 100);
  int first_kill = 0, last_kill = 0;
  for (int frame = 1; frame <= 5300; ++frame) {
    g.s.enemies[0] = {.alive = 1, .x = 102, .y = 95, .hp = 5};
    step();
    if (g.s.enemies[0].alive == 0) {
      if (first_kill == 0) first_kill = frame;
      last_kill = frame;
    }
    if (frame == 5200) {
      EXPECT_EQ(g.s.napalm[0].active, 0);
      EXPECT_EQ(g.s.napalm[0].timer, 0);
    }
  }
  // Launched on frame 1, the pot first kills on frame 100 and still kills on frame 5200, the frame
  // on which it goes out.
  EXPECT_EQ(first_kill, 100);
  EXPECT_EQ(last_kill, 5200);
  EXPECT_EQ(g.s.enemies[0].hp, 5);  // a kill takes no hit points
}

TEST_F(NapalmTest, StockOfOneOrLessHoldsLaunchesAndPots) {
  g.s.inventory.napalm_drops = 1;
  g.s.napalm[2] = {.active = 1, .x = 100, .y = 100, .timer = 150};
  g.s.napalm_launcher.slot_counter = 0;
  request_at(30, 30);
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 100};
  // With a stock of 1 nothing moves for 20 frames. The request waits, pot 3's timer stays at 150
  // and its flame kills nothing.
  for (int frame = 0; frame < 20; ++frame) step();
  EXPECT_EQ(g.s.napalm_launcher.request, 1);
  EXPECT_EQ(g.s.napalm[2].timer, 150);
  EXPECT_EQ(g.s.enemies[0].alive, 1);
  // Raised above 1 again, the pending launch goes first.
  g.s.inventory.napalm_drops = 7;
  step();
  EXPECT_EQ(pot_at(30, 30), 1);
  EXPECT_EQ(g.s.napalm[2].timer, 151);
  EXPECT_EQ(g.s.enemies[0].alive, 0);
}

}  // namespace

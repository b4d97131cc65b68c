/*
 * Drives the flash kill, turn and beast form spells one frame at a time on a GameHarness, setting
 * flags, charges and enemy slots directly on the state and checking what each update leaves
 * behind. Sound checks read the headless host's event log from the index taken before a call, so
 * each frame's sounds are judged alone. Some tests run several of the frame's functions in a fixed
 * order (enemy_update, enemy_respawn, then the spell's update). That order decides which emptied
 * slots get paid and which stats a refilled slot receives.
 */
#include "game/spells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/enemies.h"
#include "game/enemy_kinds.h"
#include "tests/game_harness.h"

namespace {

// Names of the files played once since event `first`.
std::vector<std::string> files_played(const platform::HeadlessHost& host, std::size_t first = 0) {
  std::vector<std::string> names;
  // Only play_file events are kept; passing the log size taken just before a call limits the
  // result to what that call played.
  for (std::size_t i = first; i < host.sounds.size(); ++i) {
    if (host.sounds[i].kind == platform::SoundEvent::play_file)
      names.push_back(host.sounds[i].name);
  }
  return names;
}

void fill_all_slots(game::GameState& s) {
  // Sets only alive, so the other fields of each slot keep whatever the test gave them.
  for (auto& enemy : s.enemies) enemy.alive = 1;
}

bool all_slots_empty(const game::GameState& s) {
  return std::all_of(s.enemies.begin(), s.enemies.end(),
                     [](const game::EnemySlot& e) { return e.alive == 0; });
}

TEST(FlashKill, ChoosesGreenThenNineWhiteFramesThenGreenAndEmptiesEverySlotEachFrame) {
  test::GameHarness g;
  g.s.flash_kill.active = 1;
  g.s.inventory.flash_kill_charges = 13;
  // Indexed by frame - 1: colour 2 on frame 1, 15 on frames 2 to 10, and 2 on frames 11 and 12.
  const float expected[12] = {2, 15, 15, 15, 15, 15, 15, 15, 15, 15, 2, 2};
  for (int frame = 1; frame <= 12; ++frame) {
    SCOPED_TRACE(frame);
    fill_all_slots(g.s);
    // Reset to 7 before every call, so the colour seen afterwards was written by that frame's
    // update alone; once the spell is over it stays 7.
    g.s.frame.background_colour = 7;
    const std::size_t before = g.host.sounds.size();
    game::flash_kill_update(g.s, g.rt);
    EXPECT_EQ(g.s.frame.background_colour, expected[frame - 1]);
    EXPECT_TRUE(all_slots_empty(g.s));
    EXPECT_EQ(files_played(g.host, before),
              frame == 12 ? std::vector<std::string>{"flash.ogg"} : std::vector<std::string>{});
  }
  EXPECT_EQ(g.s.flash_kill.active, 0);
  EXPECT_EQ(g.s.flash_kill.timer, 0);
  // Over: the slots stay filled and the colour is left alone.
  fill_all_slots(g.s);
  g.s.frame.background_colour = 7;
  game::flash_kill_update(g.s, g.rt);
  EXPECT_EQ(g.s.enemies[0].alive, 1);
  EXPECT_EQ(g.s.frame.background_colour, 7);
}

TEST(FlashKill, EmptyingChangesNoOtherFieldOfTheSlot) {
  test::GameHarness g;
  g.s.flash_kill.active = 1;
  g.s.inventory.flash_kill_charges = 2;
  // memcmp compares the whole slot, so a write to any field other than alive makes the test fail.
  const game::EnemySlot enemy{.alive = 1, .kind = 3, .contact = 1, .x = 7, .y = 9, .hp = 2};
  g.s.enemies[5] = enemy;
  game::flash_kill_update(g.s, g.rt);
  game::EnemySlot expected = enemy;
  expected.alive = 0;
  EXPECT_EQ(std::memcmp(&g.s.enemies[5], &expected, sizeof expected), 0);
}

TEST(FlashKill, RequestWithNoChargeLeftWaitsUntilChargesAreAdded) {
  test::GameHarness g;
  // With no charge, 50 calls leave timer at 4 and the slots alive. After charges are added, a
  // single call moves timer to 5 and empties every slot.
  g.s.flash_kill = {.active = 1, .timer = 4};
  g.s.inventory.flash_kill_charges = 0;
  fill_all_slots(g.s);
  for (int frame = 0; frame < 50; ++frame) game::flash_kill_update(g.s, g.rt);
  EXPECT_EQ(g.s.flash_kill.timer, 4);
  EXPECT_EQ(g.s.enemies[0].alive, 1);
  g.s.inventory.flash_kill_charges = 14;
  game::flash_kill_update(g.s, g.rt);
  EXPECT_EQ(g.s.flash_kill.timer, 5);
  EXPECT_TRUE(all_slots_empty(g.s));
}

struct TurnTest : ::testing::Test {
  test::GameHarness g;
  // Every test starts with the turn active, 7 charges and the hero at (100, 100).
  TurnTest() {
    g.s.turn.active = 1;
    g.s.inventory.turn_charges = 7;
    g.s.hero.x = 100;
    g.s.hero.y = 100;
  }
  void step() { game::turn_flee(g.s, g.rt); }
};

TEST_F(TurnTest, EachEnemyStepsOnePixelAwayOnEveryAxisWhereItDiffers) {
  struct Case {
    float x, y, x_after, y_after;
  };
  // Each axis moves one pixel further from the hero and an equal axis stays put. For example (130,
  // 60) has x above 100 and y below it, so it becomes (131, 59).
  const Case cases[] = {
      {100, 100, 100, 100},  // on the hero: stays
      {100, 90, 100, 89},    // same x: flees up only
      {100, 110, 100, 111},  // below
      {90, 100, 89, 100},    // same y: flees left only
      {101, 100, 102, 100},  // one pixel right
      {99, 99, 98, 98},      // diagonally
      {130, 60, 131, 59},
  };
  for (int k = 0; k < 7; ++k) {
    g.s.enemies[k].x = cases[k].x;
    g.s.enemies[k].y = cases[k].y;
  }
  // A dead slot at (0, 0) is moved as well, to (-1, -1), and the step timer goes from 9 to 0.
  g.s.enemies[7] = {.alive = 0, .x = 0, .y = 0};  // empty slots flee too
  g.s.frame.enemy_step_timer = 9;
  step();
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.s.enemies[k].x, cases[k].x_after);
    EXPECT_EQ(g.s.enemies[k].y, cases[k].y_after);
  }
  EXPECT_EQ(g.s.enemies[7].x, -1);
  EXPECT_EQ(g.s.enemies[7].y, -1);
  EXPECT_EQ(g.s.frame.enemy_step_timer, 0);
}

TEST_F(TurnTest, FirstNineTurnFramesOfARunAreDarkAndTheTenthPlaysDark) {
  for (int frame = 1; frame <= 30; ++frame) {
    SCOPED_TRACE(frame);
    const std::size_t before = g.host.sounds.size();
    g.s.frame.background_colour = 7;
    step();
    // Frames 1 to 9 are black (0); from frame 10 on the colour is 2, and dark.ogg plays on frame
    // 10 only.
    EXPECT_EQ(g.s.frame.background_colour, frame <= 9 ? 0 : 2);
    EXPECT_EQ(files_played(g.host, before),
              frame == 10 ? std::vector<std::string>{"dark.ogg"} : std::vector<std::string>{});
  }
  EXPECT_EQ(g.s.turn.dark_flash_done, 1);
  EXPECT_EQ(g.s.turn.dark_flash_timer, 0);
}

TEST_F(TurnTest, DarknessCountCarriesOverIntoTheNextTurn) {
  // Four dark frames, then the turn is switched off and on. Five more frames make nine dark frames
  // in total, and only the tenth plays dark.ogg, so the count was not reset.
  for (int frame = 1; frame <= 4; ++frame) step();
  g.s.turn.active = 0;  // a screen change ends the turn
  g.s.turn.active = 1;  // a later turn
  for (int frame = 1; frame <= 5; ++frame) step();
  EXPECT_EQ(g.s.frame.background_colour, 0);
  EXPECT_TRUE(files_played(g.host).empty());
  step();
  EXPECT_EQ(g.s.frame.background_colour, 2);
  EXPECT_EQ(files_played(g.host), std::vector<std::string>{"dark.ogg"});
}

TEST_F(TurnTest, WithNoChargeTheEnemiesStandAndTheStepTimerKeepsItsCount) {
  // With no charge the flee changes nothing: positions, step timer, colour and dark_flash_timer
  // all stay as set.
  g.s.inventory.turn_charges = 0;
  g.s.enemies[0] = {.alive = 1, .x = 90, .y = 120};
  g.s.frame.enemy_step_timer = 17;
  g.s.frame.background_colour = 14;
  step();
  EXPECT_EQ(g.s.enemies[0].x, 90);
  EXPECT_EQ(g.s.enemies[0].y, 120);
  EXPECT_EQ(g.s.frame.enemy_step_timer, 17);
  EXPECT_EQ(g.s.frame.background_colour, 14);
  EXPECT_EQ(g.s.turn.dark_flash_timer, 0);
}

TEST(BeastForm, LastsUntilThe36000thCountedFrame) {
  test::GameHarness g;
  g.s.beast.active = 1;
  // After 35999 calls the form is still on with timer 35999. The 36000th call ends it and zeroes
  // the timer, and a further call leaves the timer at 0.
  for (int frame = 1; frame < 36000; ++frame) game::beast_update(g.s, g.rt);
  EXPECT_EQ(g.s.beast.active, 1);
  EXPECT_EQ(g.s.beast.timer, 35999);
  game::beast_update(g.s, g.rt);
  EXPECT_EQ(g.s.beast.active, 0);
  EXPECT_EQ(g.s.beast.timer, 0);
  game::beast_update(g.s, g.rt);
  EXPECT_EQ(g.s.beast.timer, 0);
}

// The frame's rows from the outdoor enemy update to the flash kill.
void enemy_update_then_flash(test::GameHarness& g) {
  // Slots emptied by one frame's flash are paid and refilled by the next frame's enemy_update and
  // enemy_respawn, which run before the flash.
  game::enemy_update(g.s, g.rt);
  game::enemy_respawn(g.s, g.rt);
  game::flash_kill_update(g.s, g.rt);
}

TEST(FlashKill, OutdoorsEveryFlashFrameEmptiesEightSlotsThatThenPayTheirKinds) {
  test::GameHarness g;
  g.s.hero = {.x = 150, .y = 100};
  for (auto& enemy : g.s.enemies) enemy = {.alive = 1, .kind = 4, .x = 30, .y = 30};
  g.s.flash_kill.active = 1;
  // The flash empties all eight slots on frames 1 to 12. They are counted as empty at the start of
  // frames 2 to 13, giving 12 × 8 = 96 payments.
  g.s.inventory.flash_kill_charges = 14;
  int payments = 0;
  for (int frame = 1; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    // What the slots emptied so far should pay at this frame's update.
    float due = 0;
    int emptied = 0;
    for (const auto& enemy : g.s.enemies) {
      if (enemy.alive != 0) continue;
      due += game::find_enemy_kind(enemy.kind)->kill_reward;
      ++emptied;
    }
    const float exp_before = g.s.hero.exp;
    enemy_update_then_flash(g);
    EXPECT_EQ(g.s.hero.exp - exp_before, due);
    EXPECT_EQ(emptied, frame >= 2 && frame <= 13 ? 8 : 0);
    payments += emptied;
  }
  EXPECT_EQ(payments, 12 * 8);
  EXPECT_EQ(g.s.flash_kill.active, 0);
}

TEST(TurnEffect, WithNoChargeTheChaseNeverStepsAndItsTimerRunsPast14) {
  test::GameHarness g;
  g.s.hero = {.x = 150, .y = 100};
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 100};
  g.s.turn.active = 1;
  g.s.inventory.turn_charges = 0;
  // turn_flee runs only when enemy_chase returns true. With no charge it neither moves the enemy
  // nor resets enemy_step_timer, so the timer climbs by one per call to 20.
  for (int frame = 0; frame < 20; ++frame) {
    if (game::enemy_chase(g.s, g.rt)) game::turn_flee(g.s, g.rt);
  }
  EXPECT_EQ(g.s.enemies[0].x, 100);
  EXPECT_EQ(g.s.frame.enemy_step_timer, 20);
  // With the turn over the chase waits for an equality it has passed.
  g.s.turn.active = 0;
  for (int frame = 0; frame < 100; ++frame) game::enemy_chase(g.s, g.rt);
  EXPECT_EQ(g.s.enemies[0].x, 100);
}

TEST(BeastForm, SlotsFilledWhileItLastsTakeTheBeastColumnAndKeepIt) {
  test::GameHarness g;
  g.s.hero = {.x = 150, .y = 100};
  for (auto& enemy : g.s.enemies) enemy = {.alive = 1, .x = 30, .y = 30, .damage = 50, .hp = 50};
  g.s.beast.active = 1;  // read by the key in the previous frame's poll
  // Slot k + 1 dies in the middle of frame kills[k] (after the update).
  const int kills[] = {1, 35999, 36000, 36001};
  // Member pointers choose which EnemyStats of the slot's kind supplies the expected damage and
  // hp.
  const game::EnemyStats game::EnemyKind::*expected[] = {
      &game::EnemyKind::beast, &game::EnemyKind::beast, &game::EnemyKind::normal,
      &game::EnemyKind::normal};
  for (int frame = 1; frame <= 36002; ++frame) {
    game::enemy_update(g.s, g.rt);
    game::enemy_respawn(g.s, g.rt);
    for (int k = 0; k < 4; ++k) {
      if (frame == kills[k]) g.s.enemies[k].alive = 0;
    }
    game::beast_update(g.s, g.rt);
  }
  EXPECT_EQ(g.s.beast.active, 0);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kills[k]);
    const auto& enemy = g.s.enemies[k];
    const game::EnemyKind& kind = *game::find_enemy_kind(enemy.kind);
    EXPECT_EQ(enemy.damage, (kind.*expected[k]).damage);
    EXPECT_EQ(enemy.hp, (kind.*expected[k]).hp);
  }
  // Slots already on the field when the form began keep what they had.
  EXPECT_EQ(g.s.enemies[4].hp, 50);
}

}  // namespace

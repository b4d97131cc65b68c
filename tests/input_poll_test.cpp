/*
 * Each test presses keys on a fresh harness, calls input_poll once or twice, and checks the hero,
 * the balloon, the spell stocks, the weapon start points and the pass counter. run_cases gives
 * each case its own harness with a standing hero, applies an optional setup, then polls once. The
 * counter coming back to 0 shows that the poll used up its passes to 8000 and ended the frame. The
 * counter keeps its count between polls when f opens the map, and the poll must not allocate
 * whatever keys it reads.
 */
#include "game/input_poll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/allocation_count.h"
#include "tests/game_harness.h"

namespace {

using game::GameState;
using game::Next;

// A hero standing at (100, 60) facing right, with nothing in stock.
void standing_hero(GameState& s) {
  // Only the point and the facing are set; every stock keeps the harness's zero.
  s.hero.x = 100;
  s.hero.y = 60;
  s.hero.facing = 4;
}

// A setup may be null. The check receives the state after one poll.
struct KeyCase {
  const char* name;
  std::function<void(GameState&)> setup;
  std::string keys;
  std::function<void(const GameState&)> check;
};

void run_cases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameHarness g;
    standing_hero(g.s);
    if (c.setup) c.setup(g.s);
    g.press(c.keys);
    // Each case's keys run out long before 8000 passes, so the poll always ends the frame and
    // resets the counter.
    EXPECT_EQ(game::input_poll(g.s, g.rt), Next::frame_loop);
    EXPECT_EQ(g.s.frame.input_poll_counter, 0);
    c.check(g.s);
  }
}

TEST(InputPoll, DirectionKeysMoveAndTurnTheHeroAndARiddenBalloon) {
  // The balloon sits 5 left of and 5 above the hero. Riding moves both together, so aaxxxd moves
  // each by (-1, +3).
  auto riding = [](GameState& s) {
    s.balloon.riding = 1;
    s.balloon.x = 95;
    s.balloon.y = 55;
  };
  run_cases({
      {"a", nullptr, "a",
       [](const GameState& s) {
         EXPECT_EQ(s.hero.facing, 1);
         EXPECT_EQ(s.hero.x, 99);
         EXPECT_EQ(s.hero.y, 60);
       }},
      {"d", nullptr, "d",
       [](const GameState& s) {
         EXPECT_EQ(s.hero.facing, 4);
         EXPECT_EQ(s.hero.x, 101);
       }},
      {"w", nullptr, "w",
       [](const GameState& s) {
         EXPECT_EQ(s.hero.facing, 2);
         EXPECT_EQ(s.hero.x, 100);
         EXPECT_EQ(s.hero.y, 59);
       }},
      {"x", nullptr, "x",
       [](const GameState& s) {
         EXPECT_EQ(s.hero.facing, 3);
         EXPECT_EQ(s.hero.y, 61);
       }},
      {"one pixel per key, the last one sets the facing", nullptr, "dddwa",
       [](const GameState& s) {
         // Three d, one w and one a give x = 100 + 3 - 1 = 102 and y = 60 - 1 = 59.
         EXPECT_EQ(s.hero.x, 102);
         EXPECT_EQ(s.hero.y, 59);
         EXPECT_EQ(s.hero.facing, 1);
         EXPECT_EQ(s.balloon.x, 0);
       }},
      {"riding", riding, "aaxxxd",
       [](const GameState& s) {
         EXPECT_EQ(s.hero.x, 99);
         EXPECT_EQ(s.hero.y, 63);
         EXPECT_EQ(s.balloon.x, 94);
         EXPECT_EQ(s.balloon.y, 58);
       }},
      {"j while riding", riding, "jd",
       [](const GameState& s) {
         EXPECT_EQ(s.balloon.riding, 0);
         // j leaves the balloon at 95. After j and one d the hero is at 119, so the jump moved him
         // 18 to the right.
         EXPECT_EQ(s.hero.x, 119);
         EXPECT_EQ(s.balloon.x, 95);
       }},
      {"j while not riding", nullptr, "jj",
       [](const GameState& s) {
         EXPECT_EQ(s.balloon.riding, 0);
         // Two jumps to the right give 100 + 2 × 18 = 136.
         EXPECT_EQ(s.hero.x, 136);
         EXPECT_EQ(s.hero.facing, 4);
       }},
  });
}

TEST(InputPoll, SpellKeysSpendAnyStockThatIsNotZero) {
  run_cases({
      {"c without charges", nullptr, "c",
       [](const GameState& s) {
         EXPECT_EQ(s.flash_kill.active, 0);
         EXPECT_EQ(s.inventory.flash_kill_charges, 0);
       }},
      {"c spends the last charge", [](GameState& s) { s.inventory.flash_kill_charges = 1; }, "c",
       [](const GameState& s) {
         EXPECT_EQ(s.flash_kill.active, 1);
         EXPECT_EQ(s.inventory.flash_kill_charges, 0);
       }},
      {"c while flashing keeps the timer and spends again",
       [](GameState& s) {
         s.inventory.flash_kill_charges = 3;
         s.flash_kill.active = 1;
         s.flash_kill.timer = 5;
       },
       "cc",
       [](const GameState& s) {
         // Pressing c twice from 3 charges leaves 1. The timer stays at 5, so pressing again while
         // flashing spends a charge without restarting the flash.
         EXPECT_EQ(s.inventory.flash_kill_charges, 1);
         EXPECT_EQ(s.flash_kill.timer, 5);
       }},
      {"v", [](GameState& s) { s.inventory.turn_charges = 2; }, "v",
       [](const GameState& s) {
         EXPECT_EQ(s.turn.active, 1);
         EXPECT_EQ(s.inventory.turn_charges, 1);
       }},
      {"v without charges", nullptr, "v", [](const GameState& s) { EXPECT_EQ(s.turn.active, 0); }},
      {"r spends every unit",
       [](GameState& s) {
         s.inventory.beast_charges = 1;
         s.beast.timer = 7;
       },
       "rr",
       [](const GameState& s) {
         // With one charge, the second r finds none and spends nothing. The beast timer keeps its
         // 7.
         EXPECT_EQ(s.beast.active, 1);
         EXPECT_EQ(s.inventory.beast_charges, 0);
         EXPECT_EQ(s.beast.timer, 7);
       }},
  });
}

TEST(InputPoll, WeaponKeysPlaceTheirStartByFacing) {
  struct Expected {
    int facing;
    float napalm_x, napalm_y, sword_x, sword_y, boomerang_x, boomerang_y;
  };
  // Facing 1 starts napalm 6 left at (94, 60), the sword at (100, 62) and the boomerang on the
  // hero. Facing 4 moves napalm 6 right and the sword and boomerang 4 right. Facings 2 and 3 put
  // napalm 6 above or below the hero.
  const Expected table[] = {
      {1, 94, 60, 100, 62, 100, 60},
      {2, 100, 54, 102, 60, 100, 60},
      {3, 100, 66, 102, 64, 100, 64},
      {4, 106, 60, 104, 62, 104, 60},
      // After a load the facing is 0: the effects start from the old points.
      {0, -1, -1, -1, -1, -1, -1},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.facing);
    test::GameHarness g;
    standing_hero(g.s);
    g.s.hero.facing = static_cast<float>(e.facing);
    g.s.inventory.napalm_drops = 5;
    g.s.inventory.has_boomerang = 1;
    // The start points are set to -1 so that an unmoved point shows. The sword timer and the
    // returning flag are set so the test can check that the keys leave them alone.
    g.s.napalm_launcher.launch_x = g.s.napalm_launcher.launch_y = -1;
    g.s.sword.x = g.s.sword.y = -1;
    g.s.boomerang.x = g.s.boomerang.y = -1;
    g.s.sword.timer = 3;
    g.s.boomerang.returning = 1;
    // l, s and k are read in one poll, and each takes its own stock or item.
    g.press("lsk");
    game::input_poll(g.s, g.rt);

    EXPECT_EQ(g.s.napalm_launcher.request, 1);
    EXPECT_EQ(g.s.inventory.napalm_drops, 4);
    EXPECT_EQ(g.s.napalm_launcher.launch_x, e.napalm_x);
    EXPECT_EQ(g.s.napalm_launcher.launch_y, e.napalm_y);
    EXPECT_EQ(g.s.sword.active, 1);
    EXPECT_EQ(g.s.sword.x, e.sword_x);
    EXPECT_EQ(g.s.sword.y, e.sword_y);
    EXPECT_EQ(g.s.sword.timer, 3);
    EXPECT_EQ(g.s.boomerang.active, 1);
    EXPECT_EQ(g.s.boomerang.x, e.boomerang_x);
    EXPECT_EQ(g.s.boomerang.y, e.boomerang_y);
    EXPECT_EQ(g.s.boomerang.returning, 1);
    EXPECT_EQ(g.s.hero.facing, e.facing);
  }
}

TEST(InputPoll, WeaponKeysWithoutStockOrItem) {
  run_cases({
      {"l without drops", nullptr, "l",
       [](const GameState& s) {
         EXPECT_EQ(s.napalm_launcher.request, 0);
         EXPECT_EQ(s.napalm_launcher.launch_x, 0);
         EXPECT_EQ(s.inventory.napalm_drops, 0);
       }},
      {"k without the boomerang", nullptr, "k",
       [](const GameState& s) {
         EXPECT_EQ(s.boomerang.active, 0);
         EXPECT_EQ(s.boomerang.x, 0);
       }},
      {"s needs nothing", nullptr, "s", [](const GameState& s) { EXPECT_EQ(s.sword.active, 1); }},
      {"e without bombs", nullptr, "e",
       [](const GameState& s) {
         EXPECT_EQ(s.bomb.request, 0);
         EXPECT_EQ(s.inventory.bomb_count, 0);
       }},
      {"e takes the last unit", [](GameState& s) { s.inventory.bomb_count = 1; }, "e",
       [](const GameState& s) {
         EXPECT_EQ(s.bomb.request, 1);
         EXPECT_EQ(s.inventory.bomb_count, 0);
       }},
      {"e during a burning fuse",
       [](GameState& s) {
         s.inventory.bomb_count = 4;
         s.bomb.fuse_lit = 1;
         s.bomb.visible = 1;
         s.bomb.timer = 50;
       },
       "e",
       [](const GameState& s) {
         EXPECT_EQ(s.bomb.request, 1);
         EXPECT_EQ(s.inventory.bomb_count, 3);
         EXPECT_EQ(s.bomb.timer, 50);
         EXPECT_EQ(s.bomb.fuse_lit, 1);
       }},
  });
}

TEST(InputPoll, KeysOutsideTheTableDoNothing) {
  // Upper-case letters, a digit, space, Enter, Escape and a two-character key are all outside the
  // table.
  for (const std::string key : {"A", "D", "W", "S", "F", "1", " ", "\r", "\x1b", "ZZ"}) {
    SCOPED_TRACE(key);
    test::GameHarness g;
    standing_hero(g.s);
    g.s.inventory.bomb_count = 2;
    g.rt.keys().push(key);
    EXPECT_EQ(game::input_poll(g.s, g.rt), Next::frame_loop);
    EXPECT_EQ(g.s.hero.x, 100);
    EXPECT_EQ(g.s.hero.y, 60);
    EXPECT_EQ(g.s.hero.facing, 4);
    EXPECT_EQ(g.s.sword.active, 0);
    EXPECT_EQ(g.s.bomb.request, 0);
    EXPECT_EQ(g.s.inventory.bomb_count, 2);
    // The key is still taken from the queue even though it does nothing.
    EXPECT_EQ(g.rt.keys().size(), 0);
  }
}

TEST(InputPoll, AFrameEndsAfterThePassesStillMissingTo8000) {
  test::GameHarness g;
  standing_hero(g.s);
  // From 7997, three passes remain before 8000. Three of the five d keys are read, giving x 103,
  // and two stay queued.
  g.s.frame.input_poll_counter = 7997;
  g.press("ddddd");
  EXPECT_EQ(game::input_poll(g.s, g.rt), Next::frame_loop);
  EXPECT_EQ(g.s.hero.x, 103);
  EXPECT_EQ(g.rt.keys().size(), 2);
  EXPECT_EQ(g.s.frame.input_poll_counter, 0);
}

TEST(InputPoll, FOpensTheMapAtOnceWithoutCountingItsPass) {
  test::GameHarness g;
  standing_hero(g.s);
  // The two d passes count (7990 + 2 = 7992), but the f pass does not. The poll returns world_map
  // at once with twelve keys still queued.
  g.s.frame.input_poll_counter = 7990;
  g.press(
      "ddf"
      "dddddddddddd");
  EXPECT_EQ(game::input_poll(g.s, g.rt), Next::world_map);
  EXPECT_EQ(g.s.frame.input_poll_counter, 7992);
  EXPECT_EQ(g.s.hero.x, 102);
  EXPECT_EQ(g.rt.keys().size(), 12);

  // The poll after the map runs only the 8 passes still missing to 8000.
  EXPECT_EQ(game::input_poll(g.s, g.rt), Next::frame_loop);
  // 8000 - 7992 = 8 passes read eight d keys: x goes from 102 to 110, and 12 - 8 = 4 keys remain.
  EXPECT_EQ(g.s.hero.x, 110);
  EXPECT_EQ(g.rt.keys().size(), 4);
  EXPECT_EQ(g.s.frame.input_poll_counter, 0);
}

// The poll runs 8000 times a frame: whatever it reads, it must not allocate.
TEST(InputPoll, NeverAllocates) {
  if (!test::allocations_counted()) GTEST_SKIP() << "allocations are not counted in this build";
  test::GameHarness g;
  standing_hero(g.s);
  // Every stock is 9 and the boomerang is owned, so each key below takes its spending path.
  g.s.inventory = {.bomb_count = 9,
                   .napalm_drops = 9,
                   .flash_kill_charges = 9,
                   .turn_charges = 9,
                   .beast_charges = 9,
                   .has_boomerang = 1};
  g.rt.keys().push("\xff\x48");  // a key without a character
  // Together with the key pushed above, this makes fifteen keys, which is as many as the queue
  // holds.
  g.press("adwxcvrjlskeA1");
  int allocations = 0;
  // The first poll reads all queued keys. The next two run their passes on an empty queue.
  // Allocations are summed over all three polls.
  for (int frame = 0; frame < 3; ++frame) {
    const test::AllocationCount count;
    EXPECT_EQ(game::input_poll(g.s, g.rt), Next::frame_loop);
    allocations += count.made();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(g.rt.keys().size(), 0);
}

}  // namespace

// The sword: its five-frame thrust, the reach of the blade per facing, one
// blow a frame, and the struck flag it shares with the bomb.
#include "game/sword.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game_harness.h"

namespace {

using game::EnemySlot;
using test::GameHarness;

// Keeps only play_file events, so opens and loops don't enter the sequence of names the thrust
// tests compare.
std::vector<std::string> played_files(const platform::HeadlessHost& host) {
  std::vector<std::string> names;
  for (const platform::SoundEvent& e : host.sounds) {
    if (e.kind == platform::SoundEvent::play_file) names.push_back(e.name);
  }
  return names;
}

// Eight enemies far off the page, out of every blade's reach.
void clear_field(game::GameState& s) {
  for (int k = 0; k < game::kEnemySlots; ++k) {
    // Each slot is alive with 3 hp, so a stray blow would show as hp 2, and the slots' rows lie 20
    // apart.
    s.enemies[k] = {.alive = 1, .x = -500, .y = -500.0f - 20 * k, .hp = 3};
  }
}

// Facings 1 to 4 are left, up, down and right, as the instantiation's comments group them; by
// these cases the enemy's box spans columns 100 to 107 and rows 50 to 57.
struct ReachCase {
  float facing;
  float base_x, base_y;  // the enemy stands at (100, 50)
  bool hits;
};

class SwordReach : public testing::TestWithParam<ReachCase> {};

// One frame at timer 0: a hit takes one hp and sets struck, a miss leaves hp 3 and struck 0.
TEST_P(SwordReach, BaseRangesPerFacing) {
  const ReachCase c = GetParam();
  GameHarness g;
  clear_field(g.s);
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 50, .hp = 3};
  g.s.hero.facing = c.facing;
  g.s.sword = {.active = 1, .timer = 0, .x = c.base_x, .y = c.base_y};

  game::sword_update(g.s, g.rt);

  EXPECT_EQ(g.s.enemies[0].hp, c.hits ? 2 : 3);
  EXPECT_EQ(g.s.enemies[0].struck, c.hits ? 1 : 0);
}

// Left and up draw the blade from base minus 5 to the base, so any base from 100 to 112 overlaps
// columns 100 to 107. Right and down draw from the base to base plus 5 and need all of it inside:
// bases 100 to 102 across, rows 50 to 52 down.
INSTANTIATE_TEST_SUITE_P(
    EdgeExamples, SwordReach,
    testing::Values(
        // left: the whole overlap, from the base inside the box to 5 beyond it
        ReachCase{1, 100, 50, true}, ReachCase{1, 112, 50, true}, ReachCase{1, 99, 50, false},
        ReachCase{1, 113, 50, false}, ReachCase{1, 105, 57, true}, ReachCase{1, 105, 58, false},
        ReachCase{1, 105, 49, false},
        // right: only a blade wholly inside the box's columns
        ReachCase{4, 100, 50, true}, ReachCase{4, 101, 50, true}, ReachCase{4, 102, 50, true},
        ReachCase{4, 103, 50, false}, ReachCase{4, 99, 50, false},
        // up
        ReachCase{2, 100, 62, true}, ReachCase{2, 107, 50, true}, ReachCase{2, 100, 63, false},
        ReachCase{2, 108, 55, false}, ReachCase{2, 100, 49, false},
        // down
        ReachCase{3, 100, 52, true}, ReachCase{3, 100, 53, false}, ReachCase{3, 100, 49, false},
        ReachCase{3, 99, 50, false}));

struct BladeCase {
  float facing;
  int first_x, first_y, last_x, last_y;  // the pixels it covers, base (100, 50)
};

class SwordBlade : public testing::TestWithParam<BladeCase> {};

// set_color and screen_clear paint the page in colour 2, so the only colour-15 pixels are the
// blade's.
TEST_P(SwordBlade, SixWhitePixelsFromTheBaseInTheFacing) {
  const BladeCase c = GetParam();
  GameHarness g;
  clear_field(g.s);
  g.rt.set_color(15, 2);
  g.rt.screen_clear();
  g.s.hero.facing = c.facing;
  g.s.sword = {.active = 1, .x = 100, .y = 50};

  game::sword_update(g.s, g.rt);

  int white = 0;
  for (int y = 0; y < platform::Page::height; ++y) {
    for (int x = 0; x < platform::Page::width; ++x) {
      if (g.pixel(x, y) != 15) continue;
      ++white;
      EXPECT_TRUE(x >= c.first_x && x <= c.last_x && y >= c.first_y && y <= c.last_y)
          << "pixel " << x << "," << y;
    }
  }
  // Six pixels: the base and five more in the facing.
  EXPECT_EQ(white, 6);
}

INSTANTIATE_TEST_SUITE_P(PerFacing, SwordBlade,
                         testing::Values(BladeCase{1, 95, 50, 100, 50},
                                         BladeCase{2, 100, 45, 100, 50},
                                         BladeCase{3, 100, 50, 100, 55},
                                         BladeCase{4, 100, 50, 105, 50}));

// Slots 2 and 5 both stand in reach of the right-facing blade at (100, 52); every flag starts set
// so the test can see which slots the update touched.
TEST(Sword, OneBlowAFrameToTheLowestSlotInReach) {
  GameHarness g;
  clear_field(g.s);
  for (EnemySlot& e : g.s.enemies) e.struck = 1;
  g.s.enemies[2] = {.alive = 1, .x = 100, .y = 50, .hp = 3, .struck = 1};
  g.s.enemies[5] = {.alive = 1, .x = 100, .y = 50, .hp = 3, .struck = 1};
  g.s.hero.facing = 4;
  g.s.sword = {.active = 1, .x = 100, .y = 52};

  game::sword_update(g.s, g.rt);

  EXPECT_EQ(g.s.enemies[2].hp, 2);
  // Only the lowest slot in reach takes the blow; slot 5 keeps its 3 hp.
  EXPECT_EQ(g.s.enemies[5].hp, 3);
  // Tested slots are cleared, the struck one set, the rest left untested.
  const float struck_after[game::kEnemySlots] = {0, 0, 1, 1, 1, 1, 1, 1};
  for (int k = 0; k < game::kEnemySlots; ++k) {
    EXPECT_EQ(g.s.enemies[k].struck, struck_after[k]) << "slot " << k + 1;
  }
}

// Facing up from (100, 52) reaches no enemy, since all of them are off the page.
TEST(Sword, AMissClearsEveryStruckFlag) {
  GameHarness g;
  clear_field(g.s);
  for (EnemySlot& e : g.s.enemies) e.struck = 1;
  g.s.hero.facing = 2;
  g.s.sword = {.active = 1, .x = 100, .y = 52};
  game::sword_update(g.s, g.rt);
  for (const EnemySlot& e : g.s.enemies) EXPECT_EQ(e.struck, 0);
}

// Base (104, 53) facing left overlaps the enemy's box on every frame, and hp 5 lets it live
// through four blows.
TEST(Sword, AThrustDealsFiveBlowsAndEndsWithItsSound) {
  GameHarness g;
  clear_field(g.s);
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 50, .hp = 5};
  g.s.hero.facing = 1;
  g.s.sword = {.active = 1, .x = 104, .y = 53};

  for (int frame = 1; frame <= 4; ++frame) {
    game::sword_update(g.s, g.rt);
    // The timer counts finished frames, 1 to 4, while the thrust lasts.
    EXPECT_EQ(g.s.sword.timer, frame);
    EXPECT_EQ(g.s.enemies[0].alive, 1);
  }
  game::sword_update(g.s, g.rt);
  // The fifth blow takes hp to 0, kills the slot and ends the thrust with its timer back at 0.
  EXPECT_EQ(g.s.enemies[0].hp, 0);
  EXPECT_EQ(g.s.enemies[0].alive, 0);
  EXPECT_EQ(g.s.sword.active, 0);
  EXPECT_EQ(g.s.sword.timer, 0);

  game::sword_update(g.s, g.rt);  // idle again
  EXPECT_EQ(g.s.enemies[0].hp, 0);
  // Five jabs, one for each blow, with the ending sound logged ahead of the last one, and nothing
  // from the idle call.
  const std::vector<std::string> expected{"jab.ogg", "jab.ogg",    "jab.ogg",
                                          "jab.ogg", "srdout.ogg", "jab.ogg"};
  EXPECT_EQ(played_files(g.host), expected);
}

// Facing down from (103, 50) covers column 103 in rows 50 to 55, inside the box, so the dead slot
// is struck anyway.
TEST(Sword, StrikesASlotThatIsAlreadyDead) {
  GameHarness g;
  clear_field(g.s);
  g.s.enemies[0] = {.alive = 0, .x = 100, .y = 50, .hp = 0};
  g.s.hero.facing = 3;
  g.s.sword = {.active = 1, .x = 103, .y = 50};
  game::sword_update(g.s, g.rt);
  // hp goes below zero and the slot stays dead, though the jab still plays.
  EXPECT_EQ(g.s.enemies[0].hp, -1);
  EXPECT_EQ(g.s.enemies[0].alive, 0);
  EXPECT_EQ(played_files(g.host), std::vector<std::string>{"jab.ogg"});
}

// With facing 0 no blade is drawn and no slot is tested, so hp and the struck flag stay, yet the
// thrust still ends after five frames with only its ending sound.
TEST(Sword, WithoutAFacingTheThrustRunsFiveFramesWithNoTest) {
  GameHarness g;  // facing 0, as after a load
  clear_field(g.s);
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 50, .hp = 3, .struck = 1};
  g.s.sword = {.active = 1, .x = 100, .y = 52};
  for (int frame = 0; frame < 5; ++frame) game::sword_update(g.s, g.rt);
  EXPECT_EQ(std::count(g.rt.page().pixels().begin(), g.rt.page().pixels().end(), 15), 0)
      << "no blade";
  EXPECT_EQ(g.s.enemies[0].hp, 3);
  EXPECT_EQ(g.s.enemies[0].struck, 1);
  EXPECT_EQ(g.s.sword.active, 0);
  EXPECT_EQ(played_files(g.host), std::vector<std::string>{"srdout.ogg"});
}

// From base (110, 53) the right blade covers columns 110 to 115, past column 107; the left one
// covers 105 to 110 and reaches the box.
TEST(Sword, TurningDuringAThrustSwingsTheBladeAroundTheBase) {
  GameHarness g;
  clear_field(g.s);
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 50, .hp = 3};
  g.s.sword = {.active = 1, .x = 110, .y = 53};
  g.s.hero.facing = 4;  // out of reach to the right
  game::sword_update(g.s, g.rt);
  EXPECT_EQ(g.s.enemies[0].hp, 3);
  g.s.hero.facing = 1;  // the same base reaches to the left
  game::sword_update(g.s, g.rt);
  EXPECT_EQ(g.s.enemies[0].hp, 2);
}

}  // namespace

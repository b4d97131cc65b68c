// Whole frames: the order of the sections decides which pixels cover which,
// and which section sees another's changes.
#include <gtest/gtest.h>

#include "tests/game_harness.h"

namespace {

using test::GameHarness;

constexpr int kGround = 2;
constexpr int kGrey = 7;
constexpr int kRed = 4;
constexpr int kWhite = 15;

// Outdoors on an empty screen by day; slots 2 to 8 alive, armed and far off
// the page, so that the enemy update neither draws randomly nor refills.
void quiet_outdoors(game::GameState& s) {
  s.world.screen_x = 37;
  s.world.screen_y = 13;
  s.frame.background_colour = kGround;
  s.hero.health = 100;
  for (game::EnemySlot& e : s.enemies) {
    e = {.alive = 1, .contact = 1, .x = -100, .y = -100, .hp = 20};
  }
}

// The status text, then the hero, then the enemies, then the sword: each
// covers what was drawn before it.
TEST(FrameOrder, LaterSectionsDrawOverEarlierOnes) {
  GameHarness g;
  quiet_outdoors(g.s);
  // The hero facing left in the panel's first text cell: his column 1 and 2
  // are grey from row 0 on.
  g.s.hero.x = 0;
  g.s.hero.y = 0;
  g.s.hero.facing = 1;
  // A red enemy whose upright outer column runs down x 2 from row 0.
  g.s.enemies[0] = {.alive = 1, .kind = 0, .contact = 1, .x = 2, .y = -1, .hp = 20, .facing = 0};
  // A blade across row 2, from x 4 leftwards off the page.
  g.s.sword = {.active = 1, .x = 4, .y = 2};

  g.frame();

  EXPECT_EQ(g.pixel(1, 0), kGrey) << "the hero covers the status text";
  EXPECT_EQ(g.pixel(2, 0), kRed) << "the enemy covers the hero";
  EXPECT_EQ(g.pixel(2, 1), kRed);
  EXPECT_EQ(g.pixel(2, 2), kWhite) << "the blade covers the enemy";
  EXPECT_EQ(g.pixel(0, 2), kWhite);
}

// The explosion runs before the sword in a frame and spares a slot whose
// struck flag is set. A thrust that tests the slot without hitting clears
// the flag, so the next explosion frame hurts the slot again; one that hits
// sets it, so the next explosion frame spares it.
TEST(FrameOrder, TheSwordDecidesWhetherTheNextExplosionFrameHurtsAgain) {
  struct Case {
    const char* name;
    bool thrust;
    float base_x, base_y;
    float hp_after_two_frames;
  };
  const Case cases[] = {
      {"no thrust: hurt once per explosion", false, 0, 0, 16},
      {"a thrust that misses: hurt on both frames", true, 30, 150, 12},
      {"a thrust that hits: one blast and two blows", true, 152, 102, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness g;
    quiet_outdoors(g.s);
    g.s.hero.x = 20;  // outside the blast square
    g.s.hero.y = 150;
    g.s.hero.facing = 1;
    g.s.enemies[0] = {.alive = 1, .contact = 1, .x = 150, .y = 100, .hp = 20};
    g.s.inventory.bomb_count = 3;
    g.s.bomb = {.x = 150, .y = 100, .fuse_lit = 1, .timer = 351, .exploding = 1};
    if (c.thrust) g.s.sword = {.active = 1, .x = c.base_x, .y = c.base_y};

    g.frames(2);

    EXPECT_EQ(g.s.enemies[0].hp, c.hp_after_two_frames);
    EXPECT_EQ(g.s.bomb.exploding, 1);
  }
}

}  // namespace

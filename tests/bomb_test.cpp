/*
 * Checks game::bomb_update one step at a time against a GameHarness whose state s holds the bomb,
 * hero, inventory and enemy slots, and whose host records sound events. Tests set s directly or
 * through drop_at and about_to_explode_at, step, then read fields and the returned Next. Together
 * they pin down the cycle: a drop request places and lights the bomb, the timer counts steps from
 * 1, step 350 detonates, and the blast hurts anything within 40 pixels on each axis until it
 * clears on step 360. With no bombs in stock nothing advances.
 */
#include "game/bomb.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game_harness.h"

namespace {

using game::Next;
using platform::SoundEvent;

struct BombTest : ::testing::Test {
  test::GameHarness g;

  // Clearing host.sounds after opening the fuse sound means the first step's events start at index
  // 0, so sounds_since sees only what steps record.
  BombTest() {
    g.s.sounds.fuse_sound = g.rt.sound_open("fuse.ogg");
    g.host.sounds.clear();
    g.s.inventory.bomb_count = 6;
    g.s.hero.health = 100;
  }

  // Returns bomb_update's verdict; only the game-over test reads it.
  Next step() { return game::bomb_update(g.s, g.rt); }

  void drop_at(float x, float y) {
    g.s.hero.x = x;
    g.s.hero.y = y;
    // The request is served on the next step, which moves the bomb to the hero's position at that
    // moment; the first test expects request back at 0 afterwards.
    g.s.bomb.request = 1;
  }

  // A lit bomb at (x, y) whose next step is its detonation frame.
  void about_to_explode_at(float x, float y) {
    g.s.bomb.x = x;
    g.s.bomb.y = y;
    g.s.bomb.visible = 1;
    g.s.bomb.fuse_lit = 1;
    // The timer is advanced before it is tested, so 349 becomes 350 on the next step.
    g.s.bomb.timer = 349;
  }

  // Sound events of the last step, as (kind, name).
  std::vector<std::pair<SoundEvent::Kind, std::string>> sounds_since(std::size_t first) const {
    std::vector<std::pair<SoundEvent::Kind, std::string>> out;
    for (std::size_t i = first; i < g.host.sounds.size(); ++i) {
      out.emplace_back(g.host.sounds[i].kind, g.host.sounds[i].name);
    }
    return out;
  }
};

// The timer equals the frame number because the placement step already counts as 1. Step 360
// already reads as fully reset, yet the next test shows that same step still hurts, so damage
// applies on 350 through 360 and the clear comes at the end of the last one.
TEST_F(BombTest, BurnsFromThePlacementFrameAndExplodesOnFrames350To360) {
  drop_at(100, 80);
  for (int frame = 1; frame <= 370; ++frame) {
    const std::size_t before = g.host.sounds.size();
    step();
    SCOPED_TRACE(frame);
    const auto& bomb = g.s.bomb;
    if (frame <= 349) {
      EXPECT_EQ(bomb.visible, 1);
      EXPECT_EQ(bomb.exploding, 0);
      EXPECT_EQ(bomb.timer, frame);
    } else if (frame <= 359) {
      EXPECT_EQ(bomb.visible, 0);
      EXPECT_EQ(bomb.exploding, 1);
      EXPECT_EQ(bomb.timer, frame);
    } else {
      EXPECT_EQ(bomb.visible, 0);
      EXPECT_EQ(bomb.exploding, 0);
      EXPECT_EQ(bomb.fuse_lit, 0);
      EXPECT_EQ(bomb.timer, 0);
    }
    const auto sounds = sounds_since(before);
    if (frame == 1) {
      EXPECT_EQ(sounds, (decltype(sounds){{SoundEvent::play, "fuse.ogg"}}));
    } else if (frame == 350) {
      EXPECT_EQ(sounds, (decltype(sounds){{SoundEvent::stop, "fuse.ogg"},
                                          {SoundEvent::play_file, "exp.ogg"}}));
    } else {
      EXPECT_TRUE(sounds.empty());
    }
  }
  // The bomb never moves during the cycle without a new drop.
  EXPECT_EQ(g.s.bomb.x, 100);
  EXPECT_EQ(g.s.bomb.y, 80);
  EXPECT_EQ(g.s.bomb.request, 0);
}

TEST_F(BombTest, HeroWalkingIntoTheBlastIsHurtOnTheFirstExplosionFrameInsideIt) {
  struct Case {
    int enters_on;
    int hurt_on;  // 0: never
  };
  // Each case starts a fresh harness with a lit bomb at timer 0 and the hero at x 300, out of
  // range, then puts him on the bomb at full health on enters_on. Entering on 1 waits for 350, 360
  // is still hurt, and 361 comes after the clear.
  for (const Case c : {Case{1, 350}, Case{355, 355}, Case{360, 360}, Case{361, 0}}) {
    SCOPED_TRACE(c.enters_on);
    test::GameHarness h;
    h.s.inventory.bomb_count = 6;
    h.s.hero.health = 100;
    h.s.bomb = {.x = 100, .y = 100, .visible = 1, .fuse_lit = 1};
    h.s.hero.x = 300;
    int hurt_on = 0;
    for (int frame = 1; frame <= 365; ++frame) {
      if (frame == c.enters_on) h.s.hero = {.x = 100, .y = 100, .health = 100};
      game::bomb_update(h.s, h.rt);
      // hurt_on keeps only the first drop in health, so the final check of 96 is what proves he is
      // hit once, by 4, however many blast frames he stands in.
      if (h.s.hero.health != 100 && hurt_on == 0) hurt_on = frame;
    }
    EXPECT_EQ(hurt_on, c.hurt_on);
    EXPECT_EQ(h.s.hero.health, c.hurt_on == 0 ? 100 : 96);
  }
}

// Offsets of the tested position from the bomb's, on the square's edges and
// one pixel beyond them.
struct Offset {
  float dx, dy;
  bool inside;
};
// Each axis is checked on its own and includes ±40: (40, 41) fails on y alone and (-41, 40) on x
// alone, while the corner (40, 40) counts, so the area is a square, not a circle.
constexpr Offset kSquareEdges[] = {
    {-40, -40, true}, {40, 40, true},    {-40, 40, true}, {40, -40, true},
    {0, 0, true},     {-41, 0, false},   {41, 0, false},  {0, -41, false},
    {0, 41, false},   {-41, -41, false}, {40, 41, false}, {-41, 40, false},
};

// With timer 349 the single step is the detonation, so the damage from 50 to 46 and the hurt_hero
// flag both come from that step.
TEST_F(BombTest, HeroIsHurtWhenHisPositionLiesInTheSquareOf40AroundTheBomb) {
  for (const Offset o : kSquareEdges) {
    SCOPED_TRACE(testing::Message() << o.dx << ", " << o.dy);
    test::GameHarness h;
    h.s.inventory.bomb_count = 1;
    h.s.hero.health = 50;
    h.s.bomb = {.x = 100, .y = 100, .visible = 1, .fuse_lit = 1, .timer = 349};
    h.s.hero.x = 100 + o.dx;
    h.s.hero.y = 100 + o.dy;
    game::bomb_update(h.s, h.rt);
    EXPECT_EQ(h.s.hero.health, o.inside ? 46 : 50);
    EXPECT_EQ(h.s.bomb.hurt_hero, o.inside ? 1 : 0);
  }
}

TEST_F(BombTest, EnemyIsHurtWhenItsPositionLiesInTheSquare) {
  // Slot 3 carries the offset; its 8 x 8 sprite reaching into the square
  // from outside (dx -41 and the like) does not count.
  for (const Offset o : kSquareEdges) {
    SCOPED_TRACE(testing::Message() << o.dx << ", " << o.dy);
    about_to_explode_at(100, 100);
    g.s.bomb.exploding = 0;
    g.s.hero.x = 300;
    auto& enemy = g.s.enemies[2];
    enemy = {.alive = 1, .x = 100 + o.dx, .y = 100 + o.dy, .hp = 9};
    step();
    EXPECT_EQ(enemy.hp, o.inside ? 5 : 9);
    EXPECT_EQ(enemy.struck, o.inside ? 1 : 0);
    // 9 minus 4 leaves 5, which is still positive, so the slot stays alive.
    EXPECT_EQ(enemy.alive, 1);
    g.s.bomb = {};
  }
}

TEST_F(BombTest, EachExplosionHurtsHeroAndEnemiesOnceAndThenClearsTheFlags) {
  about_to_explode_at(100, 100);
  g.s.hero.x = 110;
  g.s.hero.y = 90;
  g.s.enemies[0] = {.alive = 1, .x = 95, .y = 105, .hp = 9};
  g.s.enemies[7] = {.alive = 1, .x = 60, .y = 140, .hp = 9};
  // Eleven steps cover detonation through the clear. The hero at offset (10, -10) and the enemies
  // at (-5, 5) and (-40, 40) each lose 4 once, and every struck and hurt_hero mark is back to 0
  // afterwards.
  for (int frame = 350; frame <= 360; ++frame) step();
  EXPECT_EQ(g.s.hero.health, 96);
  EXPECT_EQ(g.s.enemies[0].hp, 5);
  EXPECT_EQ(g.s.enemies[7].hp, 5);
  for (const auto& enemy : g.s.enemies) EXPECT_EQ(enemy.struck, 0);
  EXPECT_EQ(g.s.bomb.hurt_hero, 0);
}

TEST_F(BombTest, BlastEmptiesSlotsLeftWithFourHitPointsOrLess) {
  struct Case {
    float hp;
    float hp_after;
    float alive_after;
  };
  // A slot empties when the hit leaves hp at 0 or below: 4 goes to 0 and empties, 5 goes to 1 and
  // stays. hp is not clamped, so 1 goes to -3.
  for (const Case c : {Case{4, 0, 0}, Case{5, 1, 1}, Case{1, -3, 0}, Case{9, 5, 1}}) {
    SCOPED_TRACE(c.hp);
    about_to_explode_at(100, 100);
    g.s.enemies[4] = {.alive = 1, .x = 100, .y = 100, .hp = c.hp};
    step();
    EXPECT_EQ(g.s.enemies[4].hp, c.hp_after);
    EXPECT_EQ(g.s.enemies[4].alive, c.alive_after);
    g.s.bomb = {};
  }
}

// The struck flag, not alive, decides who is spared: a set flag blocks the hit, while an empty
// slot still loses 4 and is marked.
TEST_F(BombTest, SlotAlreadyStruckIsSparedAndEmptySlotsTakeTheDamageToo) {
  about_to_explode_at(100, 100);
  g.s.enemies[0] = {.alive = 1, .x = 100, .y = 100, .hp = 3, .struck = 1};
  g.s.enemies[1] = {.alive = 0, .x = 100, .y = 100, .hp = 2};
  step();
  EXPECT_EQ(g.s.enemies[0].hp, 3);
  EXPECT_EQ(g.s.enemies[0].alive, 1);
  EXPECT_EQ(g.s.enemies[1].hp, -2);
  EXPECT_EQ(g.s.enemies[1].struck, 1);
  // Cleared in between (as the sword does when it tests a slot), a slot is
  // hurt again on a later frame of the same explosion.
  g.s.enemies[0].struck = 0;
  g.s.enemies[0].hp = 9;
  step();
  EXPECT_EQ(g.s.enemies[0].hp, 5);
}

TEST_F(BombTest, BlastTakingTheLastHealthEndsTheGameBeforeTheEnemiesAreHurt) {
  struct Case {
    float health;
    Next next;
  };
  // At health 4 or 3 the hit leaves 0 or less and the step returns game_over before any enemy is
  // hurt, so the enemy keeps 9; at 5 the hero keeps 1 and the enemy drops to 5.
  for (const Case c : {Case{4, Next::game_over}, Case{3, Next::game_over}, Case{5, Next::go_on}}) {
    SCOPED_TRACE(c.health);
    about_to_explode_at(100, 100);
    g.s.hero = {.x = 100, .y = 100, .health = c.health};
    g.s.enemies[0] = {.alive = 1, .x = 100, .y = 100, .hp = 9};
    EXPECT_EQ(step(), c.next);
    EXPECT_EQ(g.s.hero.health, c.health - 4);
    EXPECT_EQ(g.s.enemies[0].hp, c.next == Next::go_on ? 5 : 9);
    g.s.bomb = {};
    g.s.enemies[0] = {};
  }
}

// A second drop on step 100 moves the lit bomb and restarts the fuse sound, but the timer goes on
// from 99, so detonation still comes on step 350, now at (200, 120).
TEST_F(BombTest, SecondDropDuringTheFuseMovesTheBombWithoutLengtheningIt) {
  drop_at(50, 50);
  for (int frame = 1; frame <= 99; ++frame) step();
  drop_at(200, 120);
  const std::size_t before = g.host.sounds.size();
  step();  // frame 100
  EXPECT_EQ(sounds_since(before), (decltype(sounds_since(0)){{SoundEvent::play, "fuse.ogg"}}));
  EXPECT_EQ(g.s.bomb.x, 200);
  EXPECT_EQ(g.s.bomb.y, 120);
  EXPECT_EQ(g.s.bomb.timer, 100);
  for (int frame = 101; frame <= 349; ++frame) step();
  EXPECT_EQ(g.s.bomb.exploding, 0);
  g.s.enemies[0] = {.alive = 1, .x = 200, .y = 120, .hp = 9};
  step();  // frame 350
  EXPECT_EQ(g.s.bomb.exploding, 1);
  EXPECT_EQ(g.s.enemies[0].hp, 5);
}

// A drop during the blast moves its remaining frames and shows the bomb again; after the clear the
// bomb stays visible but unlit, with the timer held at 0, until a new drop starts a full 350-step
// fuse.
TEST_F(BombTest, DropDuringTheExplosionMovesItAndLeavesAnUnlitBombAfterIt) {
  about_to_explode_at(50, 50);
  for (int frame = 350; frame <= 354; ++frame) step();
  g.s.enemies[0] = {.alive = 1, .x = 250, .y = 150, .hp = 9};
  drop_at(250, 150);
  step();  // frame 355: the rest of the explosion is at the new place
  EXPECT_EQ(g.s.bomb.visible, 1);
  EXPECT_EQ(g.s.bomb.exploding, 1);
  EXPECT_EQ(g.s.enemies[0].hp, 5);
  for (int frame = 356; frame <= 360; ++frame) step();
  EXPECT_EQ(g.s.bomb.visible, 1);
  EXPECT_EQ(g.s.bomb.fuse_lit, 0);
  EXPECT_EQ(g.s.bomb.timer, 0);
  for (int frame = 0; frame < 500; ++frame) step();
  EXPECT_EQ(g.s.bomb.timer, 0);
  EXPECT_EQ(g.s.bomb.exploding, 0);
  // The next drop lights a fresh fuse.
  drop_at(10, 10);
  for (int frame = 1; frame <= 349; ++frame) step();
  EXPECT_EQ(g.s.bomb.exploding, 0);
  step();
  EXPECT_EQ(g.s.bomb.exploding, 1);
}

// With bomb_count 0 the timer stays at 200, no sound plays, and the request waits with the bomb
// left at its old place. Restocking serves that request on the very next step, and the timer
// resumes at 201.
TEST_F(BombTest, WithNoStockTheBombFreezesUntilBombsAreBought) {
  drop_at(50, 50);
  for (int frame = 1; frame <= 200; ++frame) step();
  g.s.inventory.bomb_count = 0;
  drop_at(120, 60);
  const std::size_t before = g.host.sounds.size();
  for (int frame = 0; frame < 400; ++frame) step();
  EXPECT_TRUE(sounds_since(before).empty());
  EXPECT_EQ(g.s.bomb.timer, 200);
  EXPECT_EQ(g.s.bomb.request, 1);
  EXPECT_EQ(g.s.bomb.x, 50);
  // Bought: the pending drop is served at once, the count goes on.
  g.s.inventory.bomb_count = 6;
  step();
  EXPECT_EQ(g.s.bomb.x, 120);
  EXPECT_EQ(g.s.bomb.y, 60);
  EXPECT_EQ(g.s.bomb.timer, 201);
}

}  // namespace

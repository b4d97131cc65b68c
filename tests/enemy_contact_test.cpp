// The enemies' chase toward the hero and the damage of their contact.
#include <gtest/gtest.h>

#include "game/enemies.h"
#include "game/enemy_kinds.h"
#include "tests/game_harness.h"
#include "tests/random_script.h"

namespace {

using game::EnemySlot;
using game::Next;
using test::GameHarness;

// Counts the play_file sound events with the given name.
int sounds_named(const platform::HeadlessHost& host, const std::string& name) {
  int count = 0;
  for (const platform::SoundEvent& e : host.sounds) {
    if (e.kind == platform::SoundEvent::play_file && e.name == name) ++count;
  }
  return count;
}

// ---- chase -----------------------------------------------------------------------

struct ChaseCase {
  float ex, ey;
  float stepped_x, stepped_y;
};

class ChaseStep : public testing::TestWithParam<ChaseCase> {};

// The step timer moves the enemies on the 14th call and resets to 0, so the next step comes no
// sooner than the 28th. Each coordinate moves one pixel toward the hero, or stays when already
// equal: (90, 110) goes to (91, 109).
TEST_P(ChaseStep, EveryFourteenthFrameOnePixelTowardTheHero) {
  const ChaseCase c = GetParam();
  GameHarness g;
  g.s.hero.x = 100;
  g.s.hero.y = 100;
  EnemySlot& e = g.s.enemies[5];
  e.x = c.ex;
  e.y = c.ey;
  e.alive = 0;  // empty slots walk too

  for (int frame = 1; frame <= 13; ++frame) EXPECT_FALSE(game::enemy_chase(g.s, g.rt));
  EXPECT_EQ(e.x, c.ex);
  EXPECT_EQ(e.y, c.ey);

  game::enemy_chase(g.s, g.rt);
  EXPECT_EQ(e.x, c.stepped_x);
  EXPECT_EQ(e.y, c.stepped_y);
  EXPECT_EQ(g.s.frame.enemy_step_timer, 0);

  for (int frame = 1; frame <= 13; ++frame) game::enemy_chase(g.s, g.rt);
  EXPECT_EQ(e.x, c.stepped_x) << "no step before the 28th frame";
}

INSTANTIATE_TEST_SUITE_P(Directions, ChaseStep,
                         testing::Values(ChaseCase{90, 110, 91, 109}, ChaseCase{110, 90, 109, 91},
                                         ChaseCase{100, 90, 100, 91}, ChaseCase{120, 100, 119, 100},
                                         ChaseCase{100, 100, 100, 100}));

// The run's first frame spawns the enemies, and the 14th moves each one pixel toward the hero at
// (160, 100). So the timer counts the spawning frame too.
TEST(Chase, NewEnemiesWalkInOnTheFourteenthFrameOfTheRun) {
  GameHarness g;
  g.s.hero = {.x = 160, .y = 100, .facing = 2, .health = 100};
  g.frame();
  const auto spawned = g.s.enemies;
  g.frames(12);
  for (int k = 0; k < game::kEnemySlots; ++k) {
    EXPECT_EQ(g.s.enemies[k].x, spawned[k].x);
    EXPECT_EQ(g.s.enemies[k].y, spawned[k].y);
  }
  g.frame();
  for (int k = 0; k < game::kEnemySlots; ++k) {
    const auto toward = [](float from, float to) { return from + (to > from) - (to < from); };
    EXPECT_EQ(g.s.enemies[k].x, toward(spawned[k].x, 160)) << "slot " << k + 1;
    EXPECT_EQ(g.s.enemies[k].y, toward(spawned[k].y, 100)) << "slot " << k + 1;
  }
}

// With the turn effect active, the call returns true and still adds to the timer, but no enemy
// moves even though the timer reaches 14.
TEST(Chase, TheTurnEffectTakesOverWithoutAStep) {
  GameHarness g;
  g.s.hero.x = 100;
  g.s.enemies[0].x = 50;
  g.s.turn.active = 1;
  g.s.frame.enemy_step_timer = 13;
  EXPECT_TRUE(game::enemy_chase(g.s, g.rt));
  EXPECT_EQ(g.s.frame.enemy_step_timer, 14) << "the timer still counts";
  EXPECT_EQ(g.s.enemies[0].x, 50);
}

TEST(Chase, ATimerPastFourteenNeverStepsAgain) {
  // Left by a turn without charges: the step waits for an exact 14.
  GameHarness g;
  g.s.hero.x = 100;
  g.s.enemies[0].x = 50;
  g.s.frame.enemy_step_timer = 15;
  for (int frame = 0; frame < 100; ++frame) game::enemy_chase(g.s, g.rt);
  EXPECT_EQ(g.s.enemies[0].x, 50);
}

// ---- contact damage --------------------------------------------------------------

// One armed living enemy of damage 9 on the hero at (100, 100), health 50.
GameHarness& on_hero(GameHarness& g) {
  g.s.hero = {.x = 100, .y = 100, .health = 50};
  g.s.enemies[3] = {.alive = 1, .contact = 1, .x = 100, .y = 100, .damage = 9};
  return g;
}

// name becomes the test's suffix, and arrange changes the state set up by on_hero before the pass.
struct ContactCase {
  const char* name;
  void (*arrange)(game::GameState&);
  float health_after;
  float contact_after;  // slot 4's arming after the pass
};

class Contact : public testing::TestWithParam<ContactCase> {};

// A hurting contact costs the enemy's damage (50 - 9 = 41), plays hit.ogg once and sets has_hit.
// Any other outcome leaves has_hit as it was.
TEST_P(Contact, HurtsOnlyWhenArmedOnTheExactPointOutdoorsOnFoot) {
  const ContactCase c = GetParam();
  GameHarness g;
  on_hero(g);
  c.arrange(g.s);
  const bool hurt = c.health_after != 50;
  const float had_hit = g.s.enemies[3].has_hit;
  EXPECT_EQ(game::contact_damage(g.s, g.rt), Next::go_on);
  EXPECT_EQ(g.s.hero.health, c.health_after);
  EXPECT_EQ(sounds_named(g.host, "hit.ogg"), hurt ? 1 : 0);
  EXPECT_EQ(g.s.enemies[3].has_hit, hurt ? 1 : had_hit);
  EXPECT_EQ(g.s.enemies[3].contact, c.contact_after);
}

// Only the exact point hurts. An unarmed living enemy is armed by the pass but does no harm this
// frame, and one that already hit is spent. contact, not alive, decides the damage, yet a dead
// unarmed enemy stays unarmed. Indoors or riding, the pass neither hurts nor arms.
INSTANTIATE_TEST_SUITE_P(
    Cases, Contact,
    testing::Values(
        ContactCase{"exact", [](game::GameState&) {}, 41, 1},
        ContactCase{"one_right", [](game::GameState& s) { s.enemies[3].x = 101; }, 50, 1},
        ContactCase{"one_up", [](game::GameState& s) { s.enemies[3].y = 99; }, 50, 1},
        ContactCase{"unarmed_is_armed_after", [](game::GameState& s) { s.enemies[3].contact = 0; },
                    50, 1},
        ContactCase{"already_hit", [](game::GameState& s) { s.enemies[3].has_hit = 1; }, 50, 1},
        ContactCase{"killed_this_frame_still_hurts",
                    [](game::GameState& s) { s.enemies[3].alive = 0; }, 41, 1},
        ContactCase{"dead_and_unarmed_stays_unarmed",
                    [](game::GameState& s) {
                      s.enemies[3].alive = 0;
                      s.enemies[3].contact = 0;
                    },
                    50, 0},
        ContactCase{"indoors",
                    [](game::GameState& s) {
                      s.building.inside_building = 1;
                      s.enemies[3].contact = 0;
                    },
                    50, 0},
        ContactCase{"riding",
                    [](game::GameState& s) {
                      s.balloon.riding = 1;
                      s.enemies[3].contact = 0;
                    },
                    50, 0}),
    [](const testing::TestParamInfo<ContactCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Slots are hurt in order while health lasts: 20 - 9 = 11, 11 - 9 = 2, 2 - 9 = -7. That ends the
// game at slot 7 before its has_hit is set or the arming pass reaches slot 8.
TEST(Contact, SeveralEnemiesHurtInSlotOrderUntilHealthRunsOut) {
  GameHarness g;
  g.s.hero = {.x = 100, .y = 100, .health = 20};
  for (int k : {1, 4, 6}) {
    g.s.enemies[k] = {.alive = 1, .contact = 1, .x = 100, .y = 100, .damage = 9};
  }
  g.s.enemies[7] = {.alive = 1, .contact = 0, .x = 5, .y = 5};

  EXPECT_EQ(game::contact_damage(g.s, g.rt), Next::game_over);
  EXPECT_EQ(g.s.hero.health, -7);
  EXPECT_EQ(sounds_named(g.host, "hit.ogg"), 3);
  EXPECT_EQ(g.s.enemies[1].has_hit, 1);
  EXPECT_EQ(g.s.enemies[4].has_hit, 1);
  EXPECT_EQ(g.s.enemies[6].has_hit, 0) << "the fatal contact sets nothing more";
  EXPECT_EQ(g.s.enemies[7].contact, 0) << "the arming pass does not run";
}

// Health reaching exactly 0 already counts as death.
TEST(Contact, HealthOfExactlyZeroEndsTheGame) {
  GameHarness g;
  on_hero(g);
  g.s.hero.health = 9;
  EXPECT_EQ(game::contact_damage(g.s, g.rt), Next::game_over);
  EXPECT_EQ(g.s.hero.health, 0);
}

// The other slots hold living enemies away from the hero, so only slot 4 touches, and 5 - 9 ends
// the frame in game_over.
TEST(Contact, AFrameEndsInGameOverWhenTheLastHealthGoes) {
  GameHarness g;
  on_hero(g);
  for (int k = 0; k < game::kEnemySlots; ++k) {
    if (k != 3) g.s.enemies[k] = {.alive = 1, .x = 300, .y = 10.0f * k};
  }
  g.s.hero.health = 5;
  EXPECT_EQ(g.frame(), Next::game_over);
}

// Slots 2 to 8 are filled, so the frame's spawn lands in slot 1. It spawns armed but does not hurt
// on its spawning frame. The next frame costs its kind's normal damage, and has_hit keeps the
// later frames from hurting again, all before the chase's first step on the 14th frame could move
// it.
TEST(Contact, AnEnemySpawnedOnTheHeroHurtsFromTheNextFrameOnAndOnce) {
  GameHarness g;
  g.s.hero = {.x = -12, .y = 57, .health = 100};
  for (int k = 1; k < game::kEnemySlots; ++k) {
    g.s.enemies[k] = {.alive = 1, .contact = 1, .x = 200, .y = 10.0f * k};
  }
  // Slot 1 gets some kind, then enters by the left edge at row 57.
  g.rt.random().set_state(test::state_giving({test::Roll{.range = 5, .wanted = std::nullopt},
                                              test::Roll{.range = 4, .wanted = 0},
                                              test::Roll{.range = 200, .wanted = 57}}));

  g.frame();
  const EnemySlot& e = g.s.enemies[0];
  ASSERT_EQ(e.x, -12);
  ASSERT_EQ(e.y, 57);
  EXPECT_EQ(g.s.hero.health, 100) << "not on its spawning frame";
  EXPECT_EQ(e.contact, 1);

  g.frame();
  const float damage = game::kEnemyKinds[static_cast<int>(e.kind)].normal.damage;
  EXPECT_EQ(g.s.hero.health, 100 - damage);

  g.frames(5);
  EXPECT_EQ(g.s.hero.health, 100 - damage) << "once per life";
}

}  // namespace

// The outdoor enemy update: kill rewards, new kinds, heart drops, stats, and
// the respawn at the page edges.
#include <gtest/gtest.h>

#include "game/enemies.h"
#include "game/enemy_kinds.h"
#include "game/sword.h"
#include "tests/game_harness.h"
#include "tests/random_script.h"

namespace {

using game::EnemySlot;
using test::GameHarness;
using test::Roll;

// Outdoors, hero in the middle of the page, eight living enemies well away
// from him and from each other.
void fill_field(game::GameState& s) {
  s.building.inside_building = 0;
  s.hero = {.x = 160, .y = 100, .facing = 4, .health = 100};
  for (int k = 0; k < game::kEnemySlots; ++k) {
    s.enemies[k] = {.alive = 1,
                    .kind = 0,
                    .contact = 1,
                    .x = 20.0f + 30 * k,
                    .y = 20,
                    .damage = 9,
                    .hp = 4,
                    .facing = 2};
  }
}

// ---- kill rewards ------------------------------------------------------------

struct RewardCase {
  int kind;
  int beast;
  float reward;
};

class KillReward : public testing::TestWithParam<RewardCase> {};

TEST_P(KillReward, IsPaidByTheKindOnTheFrameAfterTheSwordKill) {
  const RewardCase c = GetParam();
  GameHarness g;
  fill_field(g.s);
  g.s.hero.exp = 50;
  g.s.beast.active = static_cast<float>(c.beast);
  // Slot 3 has one hit point left and stands in reach of a thrust to the right.
  EnemySlot& victim = g.s.enemies[2];
  victim.kind = static_cast<float>(c.kind);
  victim.hp = 1;
  victim.x = 200;
  victim.y = 100;
  g.s.sword = {.active = 1, .timer = 0, .x = 200, .y = 102};

  // First frame: the sword takes the victim's last hit point and the slot dies. The experience
  // does not change yet, so the step that pays for empty slots does not see this death in the same
  // frame.
  g.frame();
  EXPECT_EQ(victim.alive, 0);
  EXPECT_EQ(g.s.hero.exp, 50) << "a kill is not paid in the frame of the death";

  // Second frame: the update finds the slot empty and adds its kind's reward, for example kind 4
  // gives 50 + 4 = 54. Then the respawn sets alive back to 1.
  g.frame();
  EXPECT_EQ(g.s.hero.exp, 50 + c.reward);
  EXPECT_EQ(victim.alive, 1) << "the slot is refilled in the paying frame";

  // Third frame: the refilled slot is alive, so the update passes it by and the experience stays
  // where it was.
  g.frame();
  EXPECT_EQ(g.s.hero.exp, 50 + c.reward) << "each death is paid once";
}

// Kinds 0 to 4 pay 3, 1, 2, 2 and 4. The beast rows for kinds 0 and 4 pay the same as the normal
// rows, so the hero's form does not change the reward.
INSTANTIATE_TEST_SUITE_P(ByKindAndForm, KillReward,
                         testing::Values(RewardCase{0, 0, 3}, RewardCase{1, 0, 1},
                                         RewardCase{2, 0, 2}, RewardCase{3, 0, 2},
                                         RewardCase{4, 0, 4}, RewardCase{0, 1, 3},
                                         RewardCase{4, 1, 4}));

// Slots 1, 6 and 8 are empty with kinds 4, 1 and 2. One update adds 4 + 1 + 2 = 7 to an experience
// that starts at zero.
TEST(KillRewards, SeveralEmptySlotsEachPayTheirOwnKind) {
  GameHarness g;
  fill_field(g.s);
  g.s.enemies[0].kind = 4;
  g.s.enemies[0].alive = 0;
  g.s.enemies[5].kind = 1;
  g.s.enemies[5].alive = 0;
  g.s.enemies[7].kind = 2;
  g.s.enemies[7].alive = 0;
  game::enemy_update(g.s, g.rt);
  EXPECT_EQ(g.s.hero.exp, 4 + 1 + 2);
}

TEST(KillRewards, NoneAndNoHeartDropsAfterAScreenChange) {
  GameHarness g;
  fill_field(g.s);
  g.s.heart_drops[1] = {.x = 33, .y = 44};
  // Every slot is empty here, so without the flag the update would pay eight rewards and move
  // drops to the dead slots' points.
  for (EnemySlot& e : g.s.enemies) e.alive = 0;
  g.s.world.screen_changed = 1;
  // The random state is saved before the update so the kind draws it should still make can be
  // replayed.
  const std::uint32_t state = g.rt.random().state();

  game::enemy_update(g.s, g.rt);

  EXPECT_EQ(g.s.hero.exp, 0);
  EXPECT_EQ(g.s.heart_drops[1].x, 33);
  EXPECT_EQ(g.s.heart_drops[1].y, 44);
  // The update clears the flag itself, so only the first update after a change goes unpaid.
  EXPECT_EQ(g.s.world.screen_changed, 0);
  // The slots still get their new kinds: one draw each.
  platform::RandomSource expected;
  // A second source started from the saved state yields the same draws, taken in slot order.
  expected.set_state(state);
  for (const EnemySlot& e : g.s.enemies) EXPECT_EQ(e.kind, test::draw_below(expected, 5));
}

TEST(KillRewards, TheFirstOutdoorFramePaysForEightEnemiesThatNeverLived) {
  // In a zeroed state every slot is dead with kind 0, which pays 3, so eight slots pay 8 × 3 = 24.
  // The respawn then fills all of them. The drops end at (0, 0), the point every zeroed slot
  // stands on.
  GameHarness g;  // everything zero, as at program start
  g.frame();
  EXPECT_EQ(g.s.hero.exp, 24);
  for (const EnemySlot& e : g.s.enemies) EXPECT_EQ(e.alive, 1);
  for (const game::HeartDrop& d : g.s.heart_drops) {
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
  }
}

TEST(KillRewards, AScreenChangeWhileInsidePaysNothingOnTheFirstOutdoorFrame) {
  GameHarness g;
  // This differs from the test above only by the set flag, and that turns the 24 paid for the
  // zeroed slots into nothing.
  g.s.world.screen_changed = 1;
  g.frame();
  EXPECT_EQ(g.s.hero.exp, 0);
  EXPECT_EQ(g.s.world.screen_changed, 0);
}

TEST(KillRewards, NothingIsPaidOrRolledIndoors) {
  GameHarness g;
  fill_field(g.s);
  // Indoors, three frames neither pay nor refill the empty slot nor roll a new kind for it, so
  // kind 4 is kept until the hero is outside.
  g.s.building.inside_building = 1;
  g.s.enemies[4].alive = 0;
  g.s.enemies[4].kind = 4;
  g.frames(3);
  EXPECT_EQ(g.s.hero.exp, 0);
  EXPECT_EQ(g.s.enemies[4].alive, 0);
  EXPECT_EQ(g.s.enemies[4].kind, 4);

  // Back outdoors, the next frame pays the slot by the kind it kept while indoors.
  g.s.building.inside_building = 0;
  g.frame();
  EXPECT_EQ(g.s.hero.exp, 4) << "paid by its old kind on the first outdoor frame";
}

// ---- a frame with no empty slot -------------------------------------------------

TEST(EnemyUpdate, AFullFieldDrawsNothingPaysNothingAndStillClearsTheScreenChange) {
  GameHarness g;
  fill_field(g.s);
  g.s.world.screen_changed = 1;
  // A copy of the whole state, for comparing each slot after the two calls.
  const game::GameState before = g.s;
  const std::uint32_t state = g.rt.random().state();

  game::enemy_update(g.s, g.rt);
  game::enemy_respawn(g.s, g.rt);

  // Draws are made only for empty slots, so an unchanged random state shows that neither call
  // drew.
  EXPECT_EQ(g.rt.random().state(), state);
  EXPECT_EQ(g.s.hero.exp, before.hero.exp);
  // The flag is cleared even when no slot was empty.
  EXPECT_EQ(g.s.world.screen_changed, 0);
  for (int k = 0; k < game::kEnemySlots; ++k) {
    EXPECT_EQ(g.s.enemies[k].x, before.enemies[k].x);
    EXPECT_EQ(g.s.enemies[k].hp, before.enemies[k].hp);
    EXPECT_EQ(g.s.enemies[k].kind, before.enemies[k].kind);
  }
}

// ---- heart drops ----------------------------------------------------------------------

TEST(HeartDropPlacement, GoesWhereTheDeadEnemyStandsAndMovesAnUntakenDrop) {
  GameHarness g;
  fill_field(g.s);
  // Drop k belongs to slot k. Slot 7's drop starts at (10, 10) so the move to the dead enemy's
  // (37, 81) can be seen.
  g.s.heart_drops[6] = {.x = 10, .y = 10};
  g.s.enemies[6].alive = 0;
  g.s.enemies[6].x = 37;
  g.s.enemies[6].y = 81;
  game::enemy_update(g.s, g.rt);
  EXPECT_EQ(g.s.heart_drops[6].x, 37);
  EXPECT_EQ(g.s.heart_drops[6].y, 81);
  EXPECT_EQ(g.s.heart_drops[5].x, 0) << "armed living slots leave their drops alone";
}

TEST(HeartDropPlacement, AnUnarmedLivingEnemyCarriesItsDrop) {
  // Enemies that entered during a balloon ride are never armed.
  GameHarness g;
  fill_field(g.s);
  // With contact 0, the living slot's point is copied to its drop, as the update does for a dead
  // slot.
  g.s.enemies[2].contact = 0;
  g.s.enemies[2].x = 140;
  g.s.enemies[2].y = 60;
  game::enemy_update(g.s, g.rt);
  EXPECT_EQ(g.s.heart_drops[2].x, 140);
  EXPECT_EQ(g.s.heart_drops[2].y, 60);
}

// ---- stats ---------------------------------------------------------------------------------

struct StatsCase {
  // The kind that is rolled, the value put in beast.active, and the damage and hit points the
  // entering enemy should take.
  int kind;
  int beast;
  float damage;
  float hp;
};

class EnemyStatsByKind : public testing::TestWithParam<StatsCase> {};

TEST_P(EnemyStatsByKind, AnEnteringEnemyTakesTheColumnOfTheForm) {
  const StatsCase c = GetParam();
  GameHarness g;
  fill_field(g.s);
  g.s.beast.active = static_cast<float>(c.beast);
  g.s.enemies[3].alive = 0;
  // state_giving gives a state whose first draw below 5 is the wanted kind, so the one empty slot
  // rolls c.kind.
  g.rt.random().set_state(test::state_giving({Roll{.range = 5, .wanted = c.kind}}));

  game::enemy_update(g.s, g.rt);

  const EnemySlot& e = g.s.enemies[3];
  EXPECT_EQ(e.kind, c.kind);
  // An enemy that has just entered starts unarmed.
  EXPECT_EQ(e.contact, 0);
  EXPECT_EQ(e.damage, c.damage);
  EXPECT_EQ(e.hp, c.hp);
  EXPECT_EQ(g.s.enemies[2].damage, 9) << "enemies already on the field keep their stats";
  EXPECT_EQ(g.s.enemies[2].hp, 4);
}

// The beast form gives lower numbers than the normal hero. For example, kind 4 gets damage 12 and
// hp 5 against the normal hero, but 7 and 2 against the beast.
INSTANTIATE_TEST_SUITE_P(Table, EnemyStatsByKind,
                         testing::Values(StatsCase{0, 0, 9, 4}, StatsCase{1, 0, 5, 2},
                                         StatsCase{2, 0, 7, 3}, StatsCase{3, 0, 6, 2},
                                         StatsCase{4, 0, 12, 5}, StatsCase{0, 1, 5, 2},
                                         StatsCase{1, 1, 2, 1}, StatsCase{2, 1, 4, 1},
                                         StatsCase{3, 1, 3, 1}, StatsCase{4, 1, 7, 2}));

// ---- respawn ----------------------------------------------------------------------------------

struct SpawnCase {
  // The side drawn below 4, the coordinate drawn along that side, and the x, y and facing the slot
  // should end with.
  int side;
  int coordinate;
  float x;
  float y;
  float facing;
};

class RespawnAtEdge : public testing::TestWithParam<SpawnCase> {};

TEST_P(RespawnAtEdge, PlacesTheSlotJustOutsideTheEdgeFacingIn) {
  const SpawnCase c = GetParam();
  // Sides 0 and 2 draw a y below 200, and sides 1 and 3 draw an x below 300. That is why the
  // table's highest coordinates are 199 and 299.
  const int range = (c.side == 0 || c.side == 2) ? 200 : 300;
  GameHarness g;
  fill_field(g.s);
  EnemySlot& e = g.s.enemies[4];
  // The dead slot carries leftover values, so the test can tell what the respawn resets (alive,
  // point, facing, contact, has_hit) from what it keeps (struck, hp).
  e = {.alive = 0,
       .kind = 3,
       .contact = 1,
       .x = 5,
       .y = 6,
       .damage = 6,
       .hp = -1,
       .has_hit = 1,
       .struck = 1};
  // The first draw picks the side and the second picks the coordinate along it.
  const std::uint32_t state = test::state_giving(
      {Roll{.range = 4, .wanted = c.side}, Roll{.range = range, .wanted = c.coordinate}});
  g.rt.random().set_state(state);

  game::enemy_respawn(g.s, g.rt);

  EXPECT_EQ(e.alive, 1);
  EXPECT_EQ(e.spawn_side, c.side);
  EXPECT_EQ(e.x, c.x);
  EXPECT_EQ(e.y, c.y);
  EXPECT_EQ(e.facing, c.facing);
  EXPECT_EQ(e.contact, 0);
  EXPECT_EQ(e.has_hit, 0);
  EXPECT_EQ(e.struck, 1) << "the struck flag outlives the enemy";
  EXPECT_EQ(e.hp, -1) << "stats are not the respawn's";
  platform::RandomSource expected;
  expected.set_state(state);
  // A copy of the start state is advanced by two next() calls and must end at the runtime's state.
  expected.next();
  expected.next();
  EXPECT_EQ(g.rt.random().state(), expected.state()) << "two draws for the one empty slot";
}

// Side 0 puts x at -12 facing 3, side 1 puts y at -12 facing 2, side 2 puts x at 325 facing 0, and
// side 3 puts y at 225 facing 1. For example, side 2 with coordinate 199 ends at (325, 199) facing
// 0.
INSTANTIATE_TEST_SUITE_P(SidesAndBounds, RespawnAtEdge,
                         testing::Values(SpawnCase{0, 0, -12, 0, 3}, SpawnCase{0, 199, -12, 199, 3},
                                         SpawnCase{1, 0, 0, -12, 2}, SpawnCase{1, 299, 299, -12, 2},
                                         SpawnCase{2, 0, 325, 0, 0}, SpawnCase{2, 199, 325, 199, 0},
                                         SpawnCase{3, 0, 0, 225, 1},
                                         SpawnCase{3, 299, 299, 225, 1}));

TEST(Respawn, RollsEverySideBeforeAnyCoordinate) {
  GameHarness g;
  // Seven slots are empty and slot 2 lives, so the respawn should make seven side draws, then
  // seven coordinate draws.
  for (EnemySlot& e : g.s.enemies) e.alive = 0;
  g.s.enemies[1].alive = 1;
  g.s.enemies[1].x = 77;
  g.rt.random().set_state(0x123456);
  platform::RandomSource expected = g.rt.random();

  game::enemy_respawn(g.s, g.rt);

  int side[game::kEnemySlots] = {};
  for (int k = 0; k < game::kEnemySlots; ++k) {
    // All sides are drawn first, in slot order, with the living slot skipped.
    if (k != 1) side[k] = test::draw_below(expected, 4);
  }
  for (int k = 0; k < game::kEnemySlots; ++k) {
    const EnemySlot& e = g.s.enemies[k];
    if (k == 1) {
      EXPECT_EQ(e.x, 77) << "a living slot is left alone";
      continue;
    }
    // Sides 1 and 3 use their coordinate as x, and sides 0 and 2 use it as y, each drawn below
    // that side's range.
    const bool along_x = side[k] == 1 || side[k] == 3;
    const int coordinate = test::draw_below(expected, along_x ? 300 : 200);
    EXPECT_EQ(e.spawn_side, side[k]) << "slot " << k + 1;
    EXPECT_EQ(along_x ? e.x : e.y, coordinate) << "slot " << k + 1;
  }
  // Reaching the same final state shows there was no draw beyond these fourteen.
  EXPECT_EQ(g.rt.random().state(), expected.state());
}

TEST(Respawn, KindRollsComeBeforeTheRespawnDrawsOfTheSameFrame) {
  GameHarness g;
  fill_field(g.s);
  // With slots 1 and 7 empty, the update's two kind draws come first, then the respawn's two side
  // draws.
  g.s.enemies[0].alive = 0;
  g.s.enemies[6].alive = 0;
  g.rt.random().set_state(0x00abcd);
  platform::RandomSource expected = g.rt.random();

  game::enemy_update(g.s, g.rt);
  game::enemy_respawn(g.s, g.rt);

  const int kind1 = test::draw_below(expected, 5);
  const int kind7 = test::draw_below(expected, 5);
  const int side1 = test::draw_below(expected, 4);
  const int side7 = test::draw_below(expected, 4);
  EXPECT_EQ(g.s.enemies[0].kind, kind1);
  EXPECT_EQ(g.s.enemies[6].kind, kind7);
  EXPECT_EQ(g.s.enemies[0].spawn_side, side1);
  EXPECT_EQ(g.s.enemies[6].spawn_side, side7);
}

}  // namespace

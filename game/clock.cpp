#include "game/clock.h"

#include "game/spells.h"
#include "game/turtle_shape.h"

namespace game {

namespace {

constexpr Number kFramesPerHour = 600;
constexpr Number kHoursPerDay = 300;
constexpr Number kNightFromHour = 150;
constexpr Number kRechargeHour = 299;
constexpr Number kRefillEvery = 3;  // recharge frames per return of the church treasures

constexpr int kDayGround = 2;
constexpr int kNightGround = 0;

constexpr float kBadgeColour = 4;
constexpr TurtleShape kBadgeShape = kStarShape.in_colour(kBadgeColour);
constexpr Number kBadgeExpNeeded = 4000;

void count_frame(DayClock& clock) {
  clock.frames = plus(clock.frames, 1);
  if (clock.frames == kFramesPerHour) {
    clock.hour = plus(clock.hour, 1);
    clock.frames = 0;
  }
}

// Runs on every frame of the recharge hour, not once: each learned spell
// gains its charges 600 times, and the treasures come back every third frame.
void recharge(GameState& s) {
  for (const SpellCharges* spell : {&kFlashKillCharges, &kBeastCharges, &kTurnCharges}) {
    if (s.inventory.*spell->learned == 1) gain_charges(s.inventory, *spell);
  }
  s.clock.treasure_refill_count = plus(s.clock.treasure_refill_count, 1);
  if (s.clock.treasure_refill_count == kRefillEvery) {
    s.treasures.church_cross_present = 1;
    s.treasures.church_diamond_present = 1;
    s.clock.treasure_refill_count = 0;
  }
}

bool badge_here(const GameState& s) {
  return s.badge.taken == 0 && s.world.screen_x == s.badge.screen_x &&
         s.world.screen_y == s.badge.screen_y;
}

}  // namespace

void day_clock(GameState& s, Runtime&) {
  count_frame(s.clock);
  // The ground colour is set before the hour wraps, so the last frame of the
  // day still reads hour 300 and stays dark for one more frame.
  if (s.building.inside_building == 0) {
    s.frame.background_colour = s.clock.hour >= kNightFromHour ? kNightGround : kDayGround;
  }
  if (s.clock.hour == kHoursPerDay) s.clock.hour = 0;
  if (s.clock.hour == kRechargeHour) recharge(s);
}

void badge_update(GameState& s, Runtime& rt) {
  if (!badge_here(s)) return;
  draw_shape(kBadgeShape, rt);
  if (kStarTouch.holds_inclusive(s.hero.x, s.hero.y) && s.hero.exp >= kBadgeExpNeeded) {
    s.inventory.has_badge = 1;
    s.badge.taken = 1;
  }
}

}  // namespace game

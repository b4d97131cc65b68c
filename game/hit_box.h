// The box tests of the bomb, the napalm flame and the cross boomerang: each
// tests a point (the hero's or an enemy's position, the top-left of its
// sprite) against a box with inclusive bounds.
#pragma once

#include "game/state.h"

namespace game {

// Inclusive bounds, held wider than a game number so that a bound such as
// bomb.x - 40 is compared unrounded.
struct HitBox {
  double left;
  double top;
  double right;
  double bottom;
};

inline bool contains(const HitBox& box, Number x, Number y) {
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

// Empties every enemy slot whose position lies in the box, in slot order.
// Empty slots are tested too; emptying one again changes nothing.
inline void empty_enemy_slots_in(GameState& s, const HitBox& box) {
  for (EnemySlot& enemy : s.enemies) {
    if (contains(box, enemy.x, enemy.y)) enemy.alive = 0;
  }
}

}  // namespace game

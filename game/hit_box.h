// The hit boxes of the napalm flame and the cross boomerang empty the enemy
// slots they hold.
#pragma once

#include "game/box.h"

namespace game {

// Empties every enemy slot whose position (the top-left of its sprite) lies
// in the box, bounds inclusive, in slot order. Empty slots are tested too;
// emptying one again changes nothing.
inline void empty_enemy_slots_in(GameState& s, const Box& box) {
  for (EnemySlot& enemy : s.enemies) {
    if (box.holds_inclusive(enemy.x, enemy.y)) enemy.alive = 0;
  }
}

}  // namespace game

// Where things are: the current world screen, and the inclusive boxes that a
// hero's top-left point touches.
#pragma once

#include "game/state.h"

namespace game {

inline bool at_screen(const WorldPosition& world, Number column, Number row) {
  return world.screen_x == column && world.screen_y == row;
}

// A rectangle of page pixels, every bound inclusive.
struct Box {
  int left;
  int right;
  int top;
  int bottom;

  // x is tested before y.
  bool holds(Number x, Number y) const {
    return x >= static_cast<Number>(left) && x <= static_cast<Number>(right) &&
           y >= static_cast<Number>(top) && y <= static_cast<Number>(bottom);
  }
};

}  // namespace game

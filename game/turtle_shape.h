// Items drawn as one pixel and a turtle text from it, and the one such item
// two sections share: the star, whose shape and touch the badge borrows.
#pragma once

#include "game/box.h"
#include "game/game.h"

namespace game {

// An item drawn as one pixel followed by a turtle text from it.
struct TurtleShape {
  float x;
  float y;
  float colour;
  const char* moves;

  // The same shape at the same place in another colour.
  constexpr TurtleShape in_colour(float other) const { return {x, y, other, moves}; }
};

inline void draw_shape(const TurtleShape& shape, Runtime& rt) {
  rt.pset_pixel(shape.x, shape.y, shape.colour);
  rt.draw_turtle(shape.moves);
}

// Every star looks the same and lies at the same place in its temple. The
// badge is the star's shape at the star's place, taken by the same touch.
inline constexpr TurtleShape kStarShape{150, 110, 43, "D5H5F5E5G5L5R5F5H5G5E5L5"};
inline constexpr Box kStarTouch{.left = 145, .top = 105, .right = 155, .bottom = 115};

}  // namespace game

// The one rectangle type of the game: door and touch boxes, room bounds, the
// counter and the weapons' hit boxes all use it, so {.left, .top, .right,
// .bottom} means the same everywhere. Each test names whether a bound itself
// counts as inside.
#pragma once

#include <limits>

#include "game/state.h"

namespace game {

// For a side that has no bound.
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Bounds are held wider than a game number, so that a bound such as
// bomb.x - 40 is compared unrounded. Every test takes x before y.
struct Box {
  double left;
  double top;
  double right;
  double bottom;

  // A point on a bound counts as inside.
  constexpr bool holds_inclusive(Number x, Number y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }

  // Only a point strictly between the bounds counts as inside.
  constexpr bool holds_strictly(Number x, Number y) const {
    return left < x && x < right && top < y && y < bottom;
  }

  // A point strictly past at least one bound: outside a box whose bounds are
  // inclusive.
  constexpr bool strictly_outside(Number x, Number y) const {
    return x > right || x < left || y < top || y > bottom;
  }
};

}  // namespace game

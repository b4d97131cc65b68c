// A case of picture tests: the colour one page pixel must have on a world
// screen.
#pragma once

#include <ostream>

#include "game/state.h"

namespace test {

struct ScreenPixel {
  game::Number column;
  game::Number row;
  int x;
  int y;
  int colour;
};

inline std::ostream& operator<<(std::ostream& os, const ScreenPixel& c) {
  return os << "screen (" << c.column << "," << c.row << ") pixel (" << c.x << "," << c.y << ")";
}

}  // namespace test

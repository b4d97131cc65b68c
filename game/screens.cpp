#include "game/screens.h"

#include <array>

namespace game {

namespace {

enum class Axis { x, y };

// One page edge. The re-entry points are not mirror images of the
// thresholds: leaving by the left or top puts the hero 4 pixels short of the
// opposite threshold, leaving by the right or bottom only 2.
struct PageEdge {
  Axis axis;
  bool low_side;  // crossed when below the threshold, else when above it
  Number threshold;
  Number re_entry;
  Number screen_step;
};

constexpr std::array<PageEdge, 4> kPageEdges = {{
    {Axis::x, true, -14, 350, -1},
    {Axis::x, false, 354, -12, +1},
    {Axis::y, true, -14, 200, -1},
    {Axis::y, false, 204, -12, +1},
}};

// Column 0 is reached only by moving left from 1, so the grid wraps
// asymmetrically: 101 -> 1 but -1 -> 100 (rows likewise with 51 and 50).
struct Wrap {
  Axis axis;
  Number out_of_range;
  Number wrapped;
};

constexpr std::array<Wrap, 4> kWraps = {{
    {Axis::x, 101, 1},
    {Axis::x, -1, 100},
    {Axis::y, 51, 1},
    {Axis::y, -1, 50},
}};

bool past(const PageEdge& edge, Number position) {
  return edge.low_side ? position < edge.threshold : position > edge.threshold;
}

}  // namespace

bool cross_page_edge(Number& x, Number& y, Number& screen_x, Number& screen_y) {
  for (const PageEdge& edge : kPageEdges) {
    Number& position = edge.axis == Axis::x ? x : y;
    Number& screen = edge.axis == Axis::x ? screen_x : screen_y;
    if (!past(edge, position)) continue;
    position = edge.re_entry;
    screen = screen + edge.screen_step;
    return true;
  }
  return false;
}

void wrap_screen(Number& screen_x, Number& screen_y) {
  for (const Wrap& wrap : kWraps) {
    Number& screen = wrap.axis == Axis::x ? screen_x : screen_y;
    if (screen == wrap.out_of_range) screen = wrap.wrapped;
  }
}

void screen_change_resets(GameState& s) {
  for (EnemySlot& enemy : s.enemies) enemy.alive = 0;
  for (Coin& coin : s.coins) {
    coin.spawn_roll = 1;
    coin.present = 0;
  }
  s.turn.active = 0;
  s.world.screen_changed = 1;
}

// The frame ends at a crossing, before world_wrap: the new screen number may
// stay out of range until the next frame wraps it, and nothing before the
// wrap in the frame reads it.
Next screen_edges(GameState& s, Runtime&) {
  if (!cross_page_edge(s.hero.x, s.hero.y, s.world.screen_x, s.world.screen_y)) return Next::go_on;
  screen_change_resets(s);
  return Next::frame_loop;
}

void world_wrap(GameState& s, Runtime&) {
  wrap_screen(s.world.screen_x, s.world.screen_y);
}

}  // namespace game

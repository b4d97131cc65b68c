#include "game/boomerang.h"

#include "game/hit_box.h"

namespace game {

namespace {

constexpr double kTurnDistance = 30;  // beyond the hero, along the throw
constexpr double kEndOvershoot = 1;   // past the hero, on the way back
constexpr Number kColour = 0;
constexpr int kSize = 4;  // the cross spans x to x + 4 and y to y + 4

enum class Axis { x, y };

// One row per hero facing: the axis the cross flies along and the sign of
// its outward step.
struct FlightRow {
  int facing;
  Axis axis;
  int outward;
};
constexpr FlightRow kFlightRows[] = {
    {1, Axis::x, -1},  // left
    {4, Axis::x, +1},  // right
    {2, Axis::y, -1},  // up
    {3, Axis::y, +1},  // down
};

const FlightRow* row_for(Number facing) {
  for (const FlightRow& row : kFlightRows) {
    if (row.facing == facing) return &row;
  }
  return nullptr;
}

// Steps the cross along the hero's current facing and turns or ends the
// flight by its distance from the hero's current position on that axis.
void fly(GameState& s) {
  const FlightRow* row = row_for(s.hero.facing);
  if (row == nullptr) return;  // no facing yet: the cross stands still
  Boomerang& cross = s.boomerang;
  Number& position = row->axis == Axis::x ? cross.x : cross.y;
  const Number hero = row->axis == Axis::x ? s.hero.x : s.hero.y;
  if (cross.returning == 0)
    position = position + row->outward;
  else if (cross.returning == 1)
    position = position - row->outward;
  // Distance from the hero, positive in the outward direction.
  const double ahead = (double(position) - hero) * row->outward;
  if (ahead >= kTurnDistance) cross.returning = 1;
  if (ahead <= -kEndOvershoot) {
    cross.returning = 0;
    cross.active = 0;
  }
}

void draw_cross(const Boomerang& cross, Runtime& rt) {
  rt.draw_line(cross.x, cross.y, cross.x + kSize, cross.y + kSize, kColour);
  rt.draw_line(cross.x, cross.y + kSize, cross.x + kSize, cross.y, kColour);
}

Box cross_box(const Boomerang& cross) {
  return {.left = cross.x,
          .top = cross.y,
          .right = double(cross.x) + kSize,
          .bottom = double(cross.y) + kSize};
}

}  // namespace

void boomerang_update(GameState& s, Runtime& rt) {
  Boomerang& cross = s.boomerang;
  if (cross.active != 1) return;
  fly(s);
  // The frame that ends the flight still draws the cross and empties slots.
  draw_cross(cross, rt);
  empty_enemy_slots_in(s, cross_box(cross));
}

}  // namespace game

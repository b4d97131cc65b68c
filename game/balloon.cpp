#include "game/balloon.h"

#include "game/box.h"
#include "game/screens.h"

namespace game {

namespace {

constexpr int kBalloonColour = 15;
constexpr Number kBoardWidth = 9;    // the boarding box's far x, from bx
constexpr Number kBoardHeight = 16;  // the boarding box's far y, from by
constexpr Number kSeatOffset = 5;    // the rider's point, right of and below the balloon's

// The balloon's eight lines: line i reaches `length` pixels from the
// balloon's point, drawn in this order of i.
struct BalloonLine {
  int i;
  int length;
};
constexpr BalloonLine kBalloonLines[] = {
    {.i = 0, .length = 10}, {.i = 1, .length = 13}, {.i = 2, .length = 15}, {.i = 3, .length = 16},
    {.i = 4, .length = 16}, {.i = 7, .length = 10}, {.i = 6, .length = 13}, {.i = 5, .length = 15},
};

// How the balloon is drawn for one facing: line i starts at the balloon's
// point moved i pixels by (step_x, step_y) and reaches its length along
// (reach_x, reach_y).
struct BalloonShape {
  Number facing;
  int step_x;
  int step_y;
  int reach_x;
  int reach_y;
};
constexpr BalloonShape kPointingDown{
    .facing = 3, .step_x = 1, .step_y = 0, .reach_x = 0, .reach_y = 1};
constexpr BalloonShape kParked = kPointingDown;
// In the order the facings are tested.
constexpr BalloonShape kRidingShapes[] = {
    {.facing = 1, .step_x = 0, .step_y = 1, .reach_x = -1, .reach_y = 0},
    {.facing = 4, .step_x = 0, .step_y = 1, .reach_x = 1, .reach_y = 0},
    kPointingDown,
    {.facing = 2, .step_x = 1, .step_y = 0, .reach_x = 0, .reach_y = -1},
};

bool on_heros_screen(const GameState& s) {
  return s.inventory.has_balloon == 1 && s.building.inside_building == 0 &&
         s.world.screen_x == s.balloon.screen_x && s.world.screen_y == s.balloon.screen_y;
}

bool hero_in_boarding_box(const Hero& hero, const Balloon& balloon) {
  const Box boarding{.left = balloon.x,
                     .top = balloon.y,
                     .right = double(balloon.x) + kBoardWidth,
                     .bottom = double(balloon.y) + kBoardHeight};
  return boarding.holds_inclusive(hero.x, hero.y);
}

void draw(const Balloon& balloon, const BalloonShape& shape, Runtime& rt) {
  for (const BalloonLine& line : kBalloonLines) {
    const double x = double(balloon.x) + shape.step_x * line.i;
    const double y = double(balloon.y) + shape.step_y * line.i;
    rt.draw_line(float(x), float(y), float(x + shape.reach_x * line.length),
                 float(y + shape.reach_y * line.length), kBalloonColour);
  }
}

void draw_by_facing(const Balloon& balloon, Number facing, Runtime& rt) {
  for (const BalloonShape& shape : kRidingShapes) {
    if (facing == shape.facing) {
      draw(balloon, shape, rt);
      return;
    }
  }
}

void hold_rider(Hero& hero, const Balloon& balloon) {
  hero.x = plus(balloon.x, kSeatOffset);
  hero.y = plus(balloon.y, kSeatOffset);
}

// Boards, holds and draws the balloon on the hero's own screen.
void board_hold_draw(GameState& s, Runtime& rt) {
  if (!on_heros_screen(s)) return;
  Balloon& balloon = s.balloon;
  if (hero_in_boarding_box(s.hero, balloon)) balloon.riding = 1;
  if (balloon.riding == 0) draw(balloon, kParked, rt);
  if (balloon.riding == 1) {
    hold_rider(s.hero, balloon);
    draw_by_facing(balloon, s.hero.facing, rt);
  }
}

// The balloon's screen-edge test: the hero's thresholds and re-entry
// points, on the balloon's own position and screen.
bool balloon_edges(Balloon& balloon) {
  return cross_page_edge(balloon.x, balloon.y, balloon.screen_x, balloon.screen_y);
}

void balloon_wrap(Balloon& balloon) {
  wrap_screen(balloon.screen_x, balloon.screen_y);
}

}  // namespace

Next balloon_update(GameState& s, Runtime& rt) {
  board_hold_draw(s, rt);
  if (balloon_edges(s.balloon)) {
    // The balloon's crossing clears the hero's current screen, though the
    // hero stays on it.
    screen_change_resets(s);
    return Next::frame_loop;
  }
  balloon_wrap(s.balloon);
  return Next::go_on;
}

}  // namespace game

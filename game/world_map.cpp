#include "game/world_map.h"

#include "game/places.h"

namespace game {

namespace {

constexpr int kStarColour = 6;
constexpr int kBadgeColour = 4;
constexpr int kHeroColour = 15;
constexpr int kFrameColour = 7;

// One pixel per world screen; later pixels cover earlier ones, so the hero's
// screen hides whatever else lies there.
void plot_places(const GameState& s, Runtime& rt) {
  for (const Star& star : s.stars) rt.pset_pixel(star.screen_x, star.screen_y, kStarColour);
  for (const WorldPlace& place : kWorldPlaces) {
    rt.pset_pixel(static_cast<Number>(place.column), static_cast<Number>(place.row),
                  place.map_colour);
  }
  rt.pset_pixel(s.badge.screen_x, s.badge.screen_y, kBadgeColour);
  rt.pset_pixel(s.world.screen_x, s.world.screen_y, kHeroColour);
}

}  // namespace

void world_map(GameState& s, Runtime& rt) {
  rt.screen_clear();
  plot_places(s, rt);
  // A frame below and to the right of the grid only.
  rt.draw_line(1, 51, 101, 51, kFrameColour);
  rt.draw_line(101, 51, 101, 1, kFrameColour);
  rt.locate_cursor(12, 1);
  // Whatever is typed is ignored; Enter closes the map.
  s.frame.input_dummy = rt.input_line();
}

}  // namespace game

#include "game/interiors.h"

#include <array>
#include <span>

#include "game/tellers.h"

namespace game {

namespace {

// The rooms' lines stop nothing: the hero walks over them. Where he may go is
// decided only by these bounds; he leaves a room once strictly past one.
constexpr Box kSmallRoomArea{.left = 100, .top = 100, .right = 210, .bottom = 150};
constexpr Box kHallArea{.left = 50, .top = 100, .right = 250, .bottom = 180};

// Just below the building's door box, so that walking out does not lead
// straight back in.
constexpr Number kOutsideX = 200;
constexpr Number kOutsideY = 65;

// Where the save room lets out into its hall.
constexpr Number kHallFromSaveRoomX = 240;
constexpr Number kHallFromSaveRoomY = 130;

// The back door opens at x > 230 and y < 120; the hall's bounds close it on
// the right and at the top.
constexpr Box kBackDoor{.left = 230, .top = -kUnbounded, .right = kUnbounded, .bottom = 120};

constexpr Number kSaveRoomX = 170;
constexpr Number kSaveRoomY = 140;

struct Outline {
  float x;
  float y;
  float colour;
  const char* moves;
};

constexpr std::array<Outline, 3> kSmallRoomWalls{{
    {100, 100, 186, "R10D50L10U50R10D10R100U10L100R100D50R10U50L10"},
    {100, 150, 186, "R25"},
    {210, 150, 186, "L25"},
}};

constexpr std::array<Outline, 3> kHallWalls{{
    {50, 100, 8, "D80U80R20D10L20U10R200D20L20U20R20D80"},
    {50, 180, 8, "R50"},
    {250, 180, 8, "L50"},
}};

// A standing person: eight lines from (X, Y), the body in its own colour and
// the rest brown.
struct FigureLine {
  int x1;
  int y1;
  int x2;
  int y2;
  bool body;
};

constexpr std::array<FigureLine, 8> kFigure{{
    {1, 0, 4, 0, true},
    {0, 1, 5, 1, true},
    {1, 3, 4, 3, true},
    {0, 2, 5, 2, true},
    {0, 2, 0, 3, false},
    {1, 1, 1, 4, false},
    {3, 2, 3, 3, false},
    {2, 1, 2, 4, false},
}};
constexpr float kFigureDetailColour = 6;

struct FigurePlace {
  int figure;  // kGuard1, kGuard2 or kTeller
  Number x;
  Number y;
  Number body_colour;
};

constexpr std::array<FigurePlace, 2> kChurchGuards{{
    {kGuard1, 120, 130, 8},
    {kGuard2, 140, 130, 8},
}};
constexpr std::array<FigurePlace, 2> kBadgeHallGuards{{
    {kGuard1, 120, 150, 8},
    {kGuard2, 150, 150, 8},
}};
constexpr FigurePlace kTellerPlace{kTeller, 60, 102, 10};

void draw_outlines(std::span<const Outline> outlines, Runtime& rt) {
  for (const Outline& outline : outlines) {
    rt.pset_pixel(outline.x, outline.y, outline.colour);
    rt.draw_turtle(outline.moves);
  }
}

void draw_figure(const FigurePlace& place, GameState& s, Runtime& rt) {
  PersonFigure& figure = s.figures[static_cast<std::size_t>(place.figure)];
  figure.x = place.x;
  figure.y = place.y;
  for (const FigureLine& line : kFigure) {
    rt.draw_line(figure.x + static_cast<float>(line.x1), figure.y + static_cast<float>(line.y1),
                 figure.x + static_cast<float>(line.x2), figure.y + static_cast<float>(line.y2),
                 line.body ? place.body_colour : kFigureDetailColour);
  }
}

void draw_figures(std::span<const FigurePlace> places, GameState& s, Runtime& rt) {
  for (const FigurePlace& place : places) draw_figure(place, s, rt);
}

// No coin lies indoors: the coins are rolled afresh on the next pass.
void clear_coins(GameState& s) {
  for (Coin& coin : s.coins) {
    coin.spawn_roll = 1;
    coin.present = 0;
  }
}

// The music stops and rewinds, so the next building starts it from its
// beginning.
void walk_outdoors(GameState& s, Runtime& rt) {
  s.building.inside_building = 0;
  s.hero.x = kOutsideX;
  s.hero.y = kOutsideY;
  rt.sound_stop(s.sounds.house_music);
}

void walk_out_of_small_room(GameState& s, Runtime& rt) {
  walk_outdoors(s, rt);
  s.building.in_church = 0;
}

// The music goes on, and the visit's flags stay: the hero is still in the
// same hall.
void walk_from_save_room_into_hall(GameState& s) {
  s.frame.background_colour = kHallGround;
  s.hero.x = kHallFromSaveRoomX;
  s.hero.y = kHallFromSaveRoomY;
  s.building.in_save_room = 0;
  s.building.via_back_door = 0;
  s.building.interior_kind = kHallKind;
}

void small_room(GameState& s, Runtime& rt) {
  draw_outlines(kSmallRoomWalls, rt);
  if (s.building.via_back_door == 0 && kSmallRoomArea.strictly_outside(s.hero.x, s.hero.y)) {
    walk_out_of_small_room(s, rt);
  }
  if (s.building.via_back_door == 1 && kSmallRoomArea.strictly_outside(s.hero.x, s.hero.y)) {
    walk_from_save_room_into_hall(s);
  }
  if (s.building.in_church == 1) draw_figures(kChurchGuards, s, rt);
}

void walk_out_of_hall(GameState& s, Runtime& rt) {
  walk_outdoors(s, rt);
  s.building.game_saved = 0;
  s.building.in_badge_hall = 0;
}

// Returns whether the hero stepped into the counter.
bool hall(GameState& s, Runtime& rt) {
  if (s.building.in_badge_hall == 1) draw_figures(kBadgeHallGuards, s, rt);
  draw_outlines(kHallWalls, rt);
  draw_figure(kTellerPlace, s, rt);
  if (kHallArea.strictly_outside(s.hero.x, s.hero.y)) walk_out_of_hall(s, rt);
  if (kBackDoor.holds_strictly(s.hero.x, s.hero.y)) enter_save_room(s);
  return kCounter.holds_strictly(s.hero.x, s.hero.y);
}

}  // namespace

void enter_save_room(GameState& s) {
  s.building.interior_kind = kSmallRoomKind;
  s.building.in_save_room = 1;
  s.hero.x = kSaveRoomX;
  s.hero.y = kSaveRoomY;
  s.building.via_back_door = 1;
}

void interior_rooms(GameState& s, Runtime& rt) {
  // The teller screen comes back here when the hero leaves the counter, and
  // the room runs again from the coins on.
  for (;;) {
    clear_coins(s);
    if (s.building.interior_kind == kSmallRoomKind) small_room(s, rt);
    if (s.building.interior_kind == kHallKind && hall(s, rt)) {
      shop_menu(s, rt);
      continue;
    }
    return;
  }
}

}  // namespace game

#include "game/buildings.h"

#include <optional>
#include <span>

#include "game/places.h"

namespace game {

namespace {

// A wall colour placeholder in the segment tables below.
constexpr int kWall = -1;

// Horizontal segments from x `from` to x `to`, one per row from `top` to
// `bottom`, drawn in the order listed so that later ones cover earlier ones.
struct RowSegments {
  int from;
  int to;
  int top;
  int bottom;
  int colour;  // kWall for the building's wall colour
};

constexpr std::array<RowSegments, 6> kRoofedHouse{{
    {190, 210, 50, 50, 6},  // the roof, widening downwards
    {189, 211, 51, 51, 6},
    {188, 212, 52, 52, 6},
    {187, 213, 53, 53, 6},
    {190, 210, 54, 61, kWall},
    {195, 205, 58, 61, 0},  // the door
}};

// The middle battlement starts a row lower than the other two.
constexpr std::array<RowSegments, 5> kBattlementedHall{{
    {190, 192, 50, 54, kWall},
    {195, 198, 51, 54, kWall},
    {202, 210, 50, 54, kWall},
    {190, 210, 55, 61, kWall},
    {195, 205, 58, 61, 0},  // the door
}};

// The whole front of the house, not only the door, lets the hero in.
constexpr Box kDoorBox{190, 210, 50, 61};

struct Building {
  std::span<const RowSegments> shape;
  int wall_colour;
  bool roof_cross;
  // The guards at the door: the inventory flag they want to see (nullptr
  // when unguarded) and what they say when it is missing.
  Number Inventory::*guard_wants;
  const char* refusal;
  // The visit flag set on entering (nullptr when none).
  Number BuildingState::*visit_flag;
  Number entry_y;
  Number ground_colour;
  Number interior_kind;  // 1 small room, 2 hall with a counter
};

// Indexed by BuildingKind.
constexpr std::array<Building, 5> kBuildings{{
    // star_temple
    {kRoofedHouse, 43, false, nullptr, nullptr, nullptr, 140, 0, 1},
    // heart_house
    {kRoofedHouse, 12, false, nullptr, nullptr, nullptr, 140, 0, 1},
    // church
    {kRoofedHouse, 15, true, &Inventory::has_bible, kNoBookRefusal, &BuildingState::in_church, 140,
     0, 1},
    // town_hall
    {kBattlementedHall, 8, false, nullptr, nullptr, nullptr, 160, 14, 2},
    // badge_hall
    {kBattlementedHall, 4, false, &Inventory::has_badge, kNoBadgeRefusal,
     &BuildingState::in_badge_hall, 140, 14, 2},
}};

constexpr Number kEntryX = 170;

void draw_building(const Building& building, Runtime& rt) {
  for (const RowSegments& segments : building.shape) {
    const int colour = segments.colour == kWall ? building.wall_colour : segments.colour;
    for (int y = segments.top; y <= segments.bottom; ++y) {
      rt.draw_line(static_cast<float>(segments.from), static_cast<float>(y),
                   static_cast<float>(segments.to), static_cast<float>(y),
                   static_cast<float>(colour));
    }
  }
  if (building.roof_cross) {
    rt.pset_pixel(200, 50, 15);
    rt.draw_turtle("U6D3R3L7");
  }
}

void enter(const Building& building, GameState& s, Runtime& rt) {
  rt.sound_loop(s.sounds.house_music);
  if (building.visit_flag != nullptr) s.building.*building.visit_flag = 1;
  s.hero.x = kEntryX;
  s.hero.y = building.entry_y;
  s.building.inside_building = 1;
  s.frame.background_colour = building.ground_colour;
  s.building.interior_kind = building.interior_kind;
}

// One building section: the building, its door and its guards.
void building_section(BuildingKind kind, GameState& s, Runtime& rt) {
  if (s.building.inside_building != 0) return;
  const Building& building = kBuildings[static_cast<std::size_t>(kind)];
  draw_building(building, rt);
  const bool guarded = building.guard_wants != nullptr;
  if (kDoorBox.holds(s.hero.x, s.hero.y)) {
    if (guarded && s.inventory.*building.guard_wants != 1) {
      s.status.guard_message = building.refusal;
      return;
    }
    enter(building, s, rt);
  }
  // Standing anywhere but refused in front of the guards takes the refusal
  // back; the two guarded buildings share the one message.
  if (guarded) s.status.guard_message.clear();
}

std::optional<BuildingKind> building_on_screen(const GameState& s) {
  for (const Star& star : s.stars) {
    if (at_screen(s.world, star.screen_x, star.screen_y)) return BuildingKind::star_temple;
  }
  for (const BuildingScreen& screen : kBuildingScreens) {
    if (at_screen(s.world, static_cast<Number>(screen.screen_x),
                  static_cast<Number>(screen.screen_y))) {
      return screen.kind;
    }
  }
  return std::nullopt;
}

}  // namespace

void building_dispatch(GameState& s, Runtime& rt) {
  if (s.balloon.riding == 1) return;
  if (const std::optional<BuildingKind> kind = building_on_screen(s)) {
    building_section(*kind, s, rt);
  }
}

}  // namespace game

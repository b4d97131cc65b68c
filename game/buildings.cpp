#include "game/buildings.h"

#include <array>
#include <optional>
#include <span>

#include "game/box.h"
#include "game/interiors.h"
#include "game/places.h"

namespace game {

namespace {

// A wall colour placeholder in the segment tables below.
constexpr int kWall = -1;

// A box filled with one horizontal line per row, top to bottom. The boxes
// are drawn in the order listed, so that later ones cover earlier ones.
struct RowSegments {
  Box area;
  int colour;  // kWall for the building's wall colour
};

constexpr std::array<RowSegments, 6> kRoofedHouse{{
    // the roof, widening downwards
    {.area = {.left = 190, .top = 50, .right = 210, .bottom = 50}, .colour = 6},
    {.area = {.left = 189, .top = 51, .right = 211, .bottom = 51}, .colour = 6},
    {.area = {.left = 188, .top = 52, .right = 212, .bottom = 52}, .colour = 6},
    {.area = {.left = 187, .top = 53, .right = 213, .bottom = 53}, .colour = 6},
    {.area = {.left = 190, .top = 54, .right = 210, .bottom = 61}, .colour = kWall},
    {.area = {.left = 195, .top = 58, .right = 205, .bottom = 61}, .colour = 0},  // the door
}};

// The middle battlement starts a row lower than the other two.
constexpr std::array<RowSegments, 5> kBattlementedHall{{
    {.area = {.left = 190, .top = 50, .right = 192, .bottom = 54}, .colour = kWall},
    {.area = {.left = 195, .top = 51, .right = 198, .bottom = 54}, .colour = kWall},
    {.area = {.left = 202, .top = 50, .right = 210, .bottom = 54}, .colour = kWall},
    {.area = {.left = 190, .top = 55, .right = 210, .bottom = 61}, .colour = kWall},
    {.area = {.left = 195, .top = 58, .right = 205, .bottom = 61}, .colour = 0},  // the door
}};

// The whole front of the house, not only the door, lets the hero in.
constexpr Box kDoorBox{.left = 190, .top = 50, .right = 210, .bottom = 61};

// Where a door leads: the hero's height on entering, always at x 170, and
// the room.
constexpr Number kEntryX = 170;

struct Entry {
  Number y;
  Number ground_colour;
  Number interior_kind;
};

constexpr Entry kIntoSmallRoom{
    .y = 140, .ground_colour = kSmallRoomGround, .interior_kind = kSmallRoomKind};
constexpr Entry kIntoTownHall{.y = 160, .ground_colour = kHallGround, .interior_kind = kHallKind};
constexpr Entry kIntoBadgeHall{.y = 140, .ground_colour = kHallGround, .interior_kind = kHallKind};

struct Building {
  std::span<const RowSegments> shape;
  int wall_colour;
  Entry entry;
  bool roof_cross = false;
  // The guards at the door: the inventory flag they want to see (nullptr
  // when unguarded) and what they say when it is missing.
  Number Inventory::*guard_wants = nullptr;
  const char* refusal = nullptr;
  // The visit flag set on entering (nullptr when none).
  Number BuildingState::*visit_flag = nullptr;
};

// Indexed by BuildingKind.
constexpr std::array<Building, 5> kBuildings{{
    // star_temple
    {.shape = kRoofedHouse, .wall_colour = 43, .entry = kIntoSmallRoom},
    // heart_house
    {.shape = kRoofedHouse, .wall_colour = 12, .entry = kIntoSmallRoom},
    // church
    {.shape = kRoofedHouse,
     .wall_colour = 15,
     .entry = kIntoSmallRoom,
     .roof_cross = true,
     .guard_wants = &Inventory::has_bible,
     .refusal = kNoBookRefusal,
     .visit_flag = &BuildingState::in_church},
    // town_hall
    {.shape = kBattlementedHall, .wall_colour = 8, .entry = kIntoTownHall},
    // badge_hall
    {.shape = kBattlementedHall,
     .wall_colour = 4,
     .entry = kIntoBadgeHall,
     .guard_wants = &Inventory::has_badge,
     .refusal = kNoBadgeRefusal,
     .visit_flag = &BuildingState::in_badge_hall},
}};

void draw_building(const Building& building, Runtime& rt) {
  for (const RowSegments& segments : building.shape) {
    const Box& area = segments.area;
    const int colour = segments.colour == kWall ? building.wall_colour : segments.colour;
    for (double y = area.top; y <= area.bottom; ++y) {
      rt.draw_line(static_cast<float>(area.left), static_cast<float>(y),
                   static_cast<float>(area.right), static_cast<float>(y),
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
  s.hero.y = building.entry.y;
  s.building.inside_building = 1;
  s.frame.background_colour = building.entry.ground_colour;
  s.building.interior_kind = building.entry.interior_kind;
}

// One building section: the building, its door and its guards.
void building_section(BuildingKind kind, GameState& s, Runtime& rt) {
  if (s.building.inside_building != 0) return;
  const Building& building = kBuildings[static_cast<std::size_t>(kind)];
  draw_building(building, rt);
  const bool guarded = building.guard_wants != nullptr;
  if (kDoorBox.holds_inclusive(s.hero.x, s.hero.y)) {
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

// A star's temple takes the place of a fixed building on the same screen.
std::optional<BuildingKind> building_on_screen(const GameState& s) {
  for (const Star& star : s.stars) {
    if (at_screen(s.world, star.screen_x, star.screen_y)) return BuildingKind::star_temple;
  }
  if (const WorldPlace* place = place_on_screen(s.world)) return place->kind;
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

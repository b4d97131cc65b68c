// The world's fixed places: the buildings that always stand on the same world
// screen. The buildings, the world map, the tellers, the save plant, the save
// file, the treasures and the new game all read this one table.
#pragma once

#include <array>
#include <optional>

#include "game/state.h"

namespace game {

// A star temple stands wherever a star lies; every other kind has its fixed
// places below.
enum class BuildingKind { star_temple, heart_house, church, town_hall, badge_hall };

// What a hall's teller asks; the menu prints these same numbers.
struct TellerPrices {
  int bombs;       // six bombs, $
  int boomerang;   // the cross boomerang, $
  int napalm;      // six napalm drops, $
  int bible;       // the magic holy bible, $
  int flash_kill;  // experience needed
  int turn;        // experience needed
  int beast;       // experience needed
};

// A hall's teller and save room: the six town halls and the badge hall.
struct Hall {
  int save_point_id;           // stored in the save file; a load returns to this hall
  bool sells_balloon = false;  // only the badge hall's teller lists the balloon
  TellerPrices prices;
};

struct WorldPlace {
  int column;  // the world screen
  int row;
  BuildingKind kind;
  int map_colour;
  std::optional<Hall> hall = std::nullopt;
  bool new_game_starts_inside = false;
};

// In the order the world map plots them; of the two heart houses, the first
// holds the first house heart. The screens are distinct, so nothing else
// depends on the order.
inline constexpr std::array<WorldPlace, 10> kWorldPlaces{{
    {.column = 50,
     .row = 37,
     .kind = BuildingKind::town_hall,
     .map_colour = 8,
     .hall = Hall{.save_point_id = 4,
                  .prices = {.bombs = 450,
                             .boomerang = 55000,
                             .napalm = 900,
                             .bible = 6400,
                             .flash_kill = 4200,
                             .turn = 400,
                             .beast = 9500}}},
    {.column = 50,
     .row = 49,
     .kind = BuildingKind::town_hall,
     .map_colour = 8,
     .hall = Hall{.save_point_id = 5,
                  .prices = {.bombs = 250,
                             .boomerang = 35000,
                             .napalm = 450,
                             .bible = 9500,
                             .flash_kill = 3000,
                             .turn = 3200,
                             .beast = 2000}}},
    {.column = 50,
     .row = 25,
     .kind = BuildingKind::town_hall,
     .map_colour = 8,
     .hall = Hall{.save_point_id = 1,
                  .prices = {.bombs = 250,
                             .boomerang = 75000,
                             .napalm = 700,
                             .bible = 3400,
                             .flash_kill = 5200,
                             .turn = 1200,
                             .beast = 9500}},
     .new_game_starts_inside = true},
    {.column = 87,
     .row = 25,
     .kind = BuildingKind::town_hall,
     .map_colour = 8,
     .hall = Hall{.save_point_id = 6,
                  .prices = {.bombs = 25,
                             .boomerang = 35000,
                             .napalm = 200,
                             .bible = 5800,
                             .flash_kill = 7200,
                             .turn = 4000,
                             .beast = 4500}}},
    {.column = 2,
     .row = 25,
     .kind = BuildingKind::town_hall,
     .map_colour = 8,
     .hall = Hall{.save_point_id = 2,
                  .prices = {.bombs = 50,
                             .boomerang = 9000,
                             .napalm = 300,
                             .bible = 2400,
                             .flash_kill = 3500,
                             .turn = 3500,
                             .beast = 10000}}},
    {.column = 12,
     .row = 25,
     .kind = BuildingKind::town_hall,
     .map_colour = 8,
     .hall = Hall{.save_point_id = 3,
                  .prices = {.bombs = 300,
                             .boomerang = 30000,
                             .napalm = 600,
                             .bible = 2800,
                             .flash_kill = 3000,
                             .turn = 3000,
                             .beast = 3000}}},
    {.column = 25, .row = 25, .kind = BuildingKind::heart_house, .map_colour = 12},
    {.column = 75, .row = 25, .kind = BuildingKind::heart_house, .map_colour = 12},
    {.column = 50, .row = 2, .kind = BuildingKind::church, .map_colour = 7},
    {.column = 2,
     .row = 2,
     .kind = BuildingKind::badge_hall,
     .map_colour = 4,
     .hall = Hall{.save_point_id = 7,
                  .sells_balloon = true,
                  .prices = {.bombs = 10,
                             .boomerang = 5000,
                             .napalm = 100,
                             .bible = 900,
                             .flash_kill = 1000,
                             .turn = 300,
                             .beast = 1500}}},
}};

// Every lookup below takes the first match, which is the only one: no two
// places share a screen, and no two halls a save point.
consteval bool places_and_save_points_distinct() {
  for (std::size_t i = 0; i < kWorldPlaces.size(); ++i) {
    for (std::size_t j = i + 1; j < kWorldPlaces.size(); ++j) {
      const WorldPlace& a = kWorldPlaces[i];
      const WorldPlace& b = kWorldPlaces[j];
      if (a.column == b.column && a.row == b.row) return false;
      if (a.hall && b.hall && a.hall->save_point_id == b.hall->save_point_id) return false;
    }
  }
  return true;
}
static_assert(places_and_save_points_distinct());

// The nth place of a kind, counted from 0 in table order. It is found while
// compiling, so asking for a place the table lacks does not build.
consteval const WorldPlace& place_of(BuildingKind kind, int nth = 0) {
  for (const WorldPlace& place : kWorldPlaces) {
    if (place.kind == kind && nth-- == 0) return place;
  }
  throw "no such place";
}

// The hall in which every new game begins.
consteval const WorldPlace& new_game_place() {
  for (const WorldPlace& place : kWorldPlaces) {
    if (place.new_game_starts_inside) return place;
  }
  throw "no starting place";
}

inline bool at_screen(const WorldPosition& world, Number column, Number row) {
  return world.screen_x == column && world.screen_y == row;
}

inline bool at_place(const WorldPosition& world, const WorldPlace& place) {
  return at_screen(world, static_cast<Number>(place.column), static_cast<Number>(place.row));
}

// The fixed place on the current world screen, if any.
inline const WorldPlace* place_on_screen(const WorldPosition& world) {
  for (const WorldPlace& place : kWorldPlaces) {
    if (at_place(world, place)) return &place;
  }
  return nullptr;
}

// The hall standing on the current world screen, if any.
inline const Hall* hall_on_screen(const WorldPosition& world) {
  const WorldPlace* place = place_on_screen(world);
  return place != nullptr && place->hall ? &*place->hall : nullptr;
}

// The hall whose save point a save file names, if any.
inline const WorldPlace* place_with_save_point(Number save_point_id) {
  for (const WorldPlace& place : kWorldPlaces) {
    if (place.hall && save_point_id == static_cast<Number>(place.hall->save_point_id)) {
      return &place;
    }
  }
  return nullptr;
}

}  // namespace game

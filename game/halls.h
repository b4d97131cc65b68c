// The seven halls with a teller and a save room: six town halls and the badge
// hall. The game tells them apart only by their world screen.
#pragma once

#include <array>
#include <optional>

#include "game/places.h"

namespace game {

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

struct Hall {
  int screen_x;
  int screen_y;
  int save_point_id;   // stored in the save file; a load returns to this hall
  bool sells_balloon;  // only the badge hall's teller lists the balloon
  TellerPrices prices;
};

// In the order the tellers are looked up; the screens are distinct, so the
// order decides nothing.
inline constexpr std::array<Hall, 7> kHalls{{
    // column, row, save point, balloon;
    //   bombs, boomerang, napalm, bible, flash kill, turn, beast
    {50, 25, 1, false, {250, 75000, 700, 3400, 5200, 1200, 9500}},
    {2, 25, 2, false, {50, 9000, 300, 2400, 3500, 3500, 10000}},
    {50, 37, 4, false, {450, 55000, 900, 6400, 4200, 400, 9500}},
    {50, 49, 5, false, {250, 35000, 450, 9500, 3000, 3200, 2000}},
    {87, 25, 6, false, {25, 35000, 200, 5800, 7200, 4000, 4500}},
    {12, 25, 3, false, {300, 30000, 600, 2800, 3000, 3000, 3000}},
    {2, 2, 7, true, {10, 5000, 100, 900, 1000, 300, 1500}},  // the badge hall
}};

// The hall standing on the current world screen, if any.
inline std::optional<Hall> hall_on_screen(const WorldPosition& world) {
  for (const Hall& hall : kHalls) {
    if (at_screen(world, static_cast<Number>(hall.screen_x), static_cast<Number>(hall.screen_y))) {
      return hall;
    }
  }
  return std::nullopt;
}

}  // namespace game

// Outdoor buildings: star temples, heart houses, the church, the town halls and the badge hall.
#pragma once

#include <array>

#include "game/game.h"

namespace game {

enum class BuildingKind { star_temple, heart_house, church, town_hall, badge_hall };

// A building that always stands on the same world screen. A star temple on
// the same screen takes its place.
struct BuildingScreen {
  int screen_x;
  int screen_y;
  BuildingKind kind;
};

inline constexpr std::array<BuildingScreen, 10> kBuildingScreens{{
    {25, 25, BuildingKind::heart_house},
    {75, 25, BuildingKind::heart_house},
    {50, 2, BuildingKind::church},
    {50, 37, BuildingKind::town_hall},
    {50, 49, BuildingKind::town_hall},
    {50, 25, BuildingKind::town_hall},
    {87, 25, BuildingKind::town_hall},
    {2, 2, BuildingKind::badge_hall},
    {2, 25, BuildingKind::town_hall},
    {12, 25, BuildingKind::town_hall},
}};

inline constexpr const char* kNoBookRefusal = "Guards: You do not have the book!";
inline constexpr const char* kNoBadgeRefusal = "Guards: You do not have a badge!";

// Draws the current screen's building and handles its door (outdoors, on
// foot); does nothing while the hero is inside or rides the balloon.
void building_dispatch(GameState& s, Runtime& rt);

}  // namespace game

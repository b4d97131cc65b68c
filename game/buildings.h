// Outdoor buildings: star temples, heart houses, the church, the town halls and the badge hall.
#pragma once

#include "game/game.h"

namespace game {

inline constexpr const char* kNoBookRefusal = "Guards: You do not have the book!";
inline constexpr const char* kNoBadgeRefusal = "Guards: You do not have a badge!";

// Draws the current screen's building and handles its door (outdoors, on
// foot); does nothing while the hero is inside or rides the balloon.
void building_dispatch(GameState& s, Runtime& rt);

}  // namespace game

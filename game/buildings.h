// Outdoor buildings: star temples, heart houses, the church, the town halls and the badge hall.
#pragma once

#include "game/game.h"

namespace game {

// Draws the current screen's building and handles its door (outdoors).
void building_dispatch(GameState& s, Runtime& rt);

}  // namespace game

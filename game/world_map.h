// The world map: one pixel per world screen.
#pragma once

#include "game/game.h"

namespace game {

void world_map(GameState& s, Runtime& rt);

}  // namespace game

// Screen edges and the wrapping world grid.
#pragma once

#include "game/game.h"

namespace game {

// Next::frame_loop when the hero crossed an edge to the next screen.
Next screen_edges(GameState& s, Runtime& rt);
void world_wrap(GameState& s, Runtime& rt);

}  // namespace game

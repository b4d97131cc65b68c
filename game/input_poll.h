// The keyboard poll that ends every frame: up to 8000 passes, each reading at most one key.
#pragma once

#include "game/game.h"

namespace game {

// Returns Next::frame_loop after the 8000th pass, Next::world_map on "f".
Next input_poll(GameState& s, Runtime& rt);

}  // namespace game

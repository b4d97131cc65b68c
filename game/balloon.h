// The hot air balloon: boarding, drawing, and carrying the hero across screens.
#pragma once

#include "game/game.h"

namespace game {

// Next::frame_loop when the balloon crossed an edge to the next screen.
Next balloon_update(GameState& s, Runtime& rt);

}  // namespace game

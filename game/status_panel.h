// The six text rows of the status panel at the top of every frame.
#pragma once

#include "game/game.h"

namespace game {

void status_panel(GameState& s, Runtime& rt);

}  // namespace game

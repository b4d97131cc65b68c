// The cross boomerang: its flight, turn, return and kills.
#pragma once

#include "game/game.h"

namespace game {

void boomerang_update(GameState& s, Runtime& rt);

}  // namespace game

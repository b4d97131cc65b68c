// The rooms inside buildings: the small room and the hall with its counter.
#pragma once

#include "game/game.h"

namespace game {

// Walls, figures, exits, back door; the hall's counter opens the teller.
void interior_rooms(GameState& s, Runtime& rt);

}  // namespace game

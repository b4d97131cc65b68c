// The teller screen: menus, prices, purchases and lessons.
#pragma once

#include "game/game.h"

namespace game {

// Entered when the hero steps into a hall's counter. Runs the teller's own
// key loop (no frame runs meanwhile) and returns once "8" has stepped the
// hero out of the counter.
void shop_menu(GameState& s, Runtime& rt);

}  // namespace game

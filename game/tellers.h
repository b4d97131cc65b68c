// The teller screen: menus, prices, purchases and lessons.
#pragma once

#include "game/game.h"

namespace game {

// The teller's own key loop; returns when the hero leaves the counter.
void shop_menu(GameState& s, Runtime& rt);

}  // namespace game

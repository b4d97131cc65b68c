// The save file "mdsave.dat": saving at a save plant and loading from the title.
#pragma once

#include "game/game.h"

namespace game {

void save_game(GameState& s, Runtime& rt);
// True when the game goes on at game_entry; false when no save point
// matched, so a new game starts.
bool load_game(GameState& s, Runtime& rt);

}  // namespace game

// The start of a run: screen set-up, the title and its menu, and a new game.
#pragma once

#include "game/game.h"

namespace game {

void start_up(GameState& s, Runtime& rt);
// The title menu's key loop; true for a new game ("1"), false for a load ("2").
bool title_menu(GameState& s, Runtime& rt);
void new_game(GameState& s, Runtime& rt);
// Rolls the star and badge screens until none is 0, then places the hero.
void new_world_roll(GameState& s, Runtime& rt);

}  // namespace game

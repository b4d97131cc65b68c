#include "game/title.h"

namespace game {

void start_up(GameState&, Runtime&) {}

bool title_menu(GameState&, Runtime&) { return true; }

void new_game(GameState&, Runtime&) {}

void new_world_roll(GameState&, Runtime&) {}

}  // namespace game

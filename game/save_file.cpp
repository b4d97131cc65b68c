#include "game/save_file.h"

namespace game {

void save_game(GameState&, Runtime&) {}

bool load_game(GameState&, Runtime&) { return false; }

}  // namespace game

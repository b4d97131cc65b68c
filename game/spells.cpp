#include "game/spells.h"

namespace game {

void flash_kill_update(GameState&, Runtime&) {}

void turn_flee(GameState&, Runtime&) {}

void beast_update(GameState&, Runtime&) {}

}  // namespace game

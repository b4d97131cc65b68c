// The three spells: flash kill, turn and beast form.
#pragma once

#include "game/game.h"

namespace game {

void flash_kill_update(GameState& s, Runtime& rt);
// Runs instead of the chase while the turn effect is active.
void turn_flee(GameState& s, Runtime& rt);
void beast_update(GameState& s, Runtime& rt);

}  // namespace game

// The sword: its thrust, blade and hits.
#pragma once

#include "game/game.h"

namespace game {

void sword_update(GameState& s, Runtime& rt);

}  // namespace game

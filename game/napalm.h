// Napalm: the launcher and its four burning pots.
#pragma once

#include "game/game.h"

namespace game {

void napalm_update(GameState& s, Runtime& rt);

}  // namespace game

// The bomb: placement, fuse, explosion and its damage.
#pragma once

#include "game/game.h"

namespace game {

Next bomb_update(GameState& s, Runtime& rt);

}  // namespace game

// The hero's sprite, in his four facings and two forms.
#pragma once

#include "game/game.h"

namespace game {

void hero_sprite(GameState& s, Runtime& rt);

}  // namespace game

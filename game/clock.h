// The day clock with day and night, and the badge.
#pragma once

#include "game/game.h"

namespace game {

void day_clock(GameState& s, Runtime& rt);
void badge_update(GameState& s, Runtime& rt);

}  // namespace game

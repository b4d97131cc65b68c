#include "game/clock.h"

namespace game {

void day_clock(GameState&, Runtime&) {}

void badge_update(GameState&, Runtime&) {}

}  // namespace game

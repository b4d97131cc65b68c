// The game-over and victory screens, each ending the program.
#pragma once

#include "game/game.h"

namespace game {

[[noreturn]] void game_over(GameState& s, Runtime& rt);
[[noreturn]] void victory(GameState& s, Runtime& rt);

}  // namespace game

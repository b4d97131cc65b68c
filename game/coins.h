// Coins that appear at random, and the hearts that killed enemies drop.
#pragma once

#include "game/game.h"

namespace game {

void coin_update(GameState& s, Runtime& rt);
void coin_pickup_2(GameState& s, Runtime& rt);
void heart_drops(GameState& s, Runtime& rt);

}  // namespace game

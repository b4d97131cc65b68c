#include "game/coins.h"

namespace game {

void coin_update(GameState&, Runtime&) {}

void coin_pickup_2(GameState&, Runtime&) {}

void heart_drops(GameState&, Runtime&) {}

}  // namespace game

// Treasures indoors: the church's cross and diamond, the save plant, the house hearts and the
// temple stars.
#pragma once

#include "game/game.h"

namespace game {

void church_treasures_and_save_plant(GameState& s, Runtime& rt);
// Next::victory when the eighth star is taken.
Next indoor_pickups(GameState& s, Runtime& rt);

}  // namespace game

#include "game/treasures.h"

namespace game {

void church_treasures_and_save_plant(GameState&, Runtime&) {}

Next indoor_pickups(GameState&, Runtime&) { return Next::go_on; }

}  // namespace game

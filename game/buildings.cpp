#include "game/buildings.h"

namespace game {

void building_dispatch(GameState&, Runtime&) {}

}  // namespace game

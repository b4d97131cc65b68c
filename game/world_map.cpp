#include "game/world_map.h"

namespace game {

void world_map(GameState&, Runtime&) {}

}  // namespace game

#include "game/screens.h"

namespace game {

Next screen_edges(GameState&, Runtime&) { return Next::go_on; }

void world_wrap(GameState&, Runtime&) {}

}  // namespace game

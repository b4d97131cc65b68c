#include "game/bomb.h"

namespace game {

Next bomb_update(GameState&, Runtime&) { return Next::go_on; }

}  // namespace game

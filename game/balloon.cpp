#include "game/balloon.h"

namespace game {

Next balloon_update(GameState&, Runtime&) { return Next::go_on; }

}  // namespace game

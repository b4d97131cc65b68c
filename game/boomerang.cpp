#include "game/boomerang.h"

namespace game {

void boomerang_update(GameState&, Runtime&) {}

}  // namespace game

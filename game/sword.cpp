#include "game/sword.h"

namespace game {

void sword_update(GameState&, Runtime&) {}

}  // namespace game

#include "game/napalm.h"

namespace game {

void napalm_update(GameState&, Runtime&) {}

}  // namespace game

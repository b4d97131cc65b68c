#include "game/interiors.h"

namespace game {

void interior_rooms(GameState&, Runtime&) {}

}  // namespace game

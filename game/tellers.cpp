#include "game/tellers.h"

namespace game {

void shop_menu(GameState&, Runtime&) {}

}  // namespace game

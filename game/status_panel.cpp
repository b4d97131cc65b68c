#include "game/status_panel.h"

namespace game {

void status_panel(GameState&, Runtime&) {}

}  // namespace game

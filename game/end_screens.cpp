#include "game/end_screens.h"

namespace game {

void game_over(GameState&, Runtime& rt) { rt.program_end(); }

void victory(GameState&, Runtime& rt) { rt.program_end(); }

}  // namespace game

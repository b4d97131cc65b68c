#include "game/enemies.h"

namespace game {

void enemy_update(GameState&, Runtime&) {}

void enemy_respawn(GameState&, Runtime&) {}

void enemy_draw_loop(GameState&, Runtime&) {}

bool enemy_chase(GameState& s, Runtime&) { return s.turn.active == 1; }

Next contact_damage(GameState&, Runtime&) { return Next::go_on; }

}  // namespace game

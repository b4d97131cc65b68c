// The eight enemy slots: kinds and rewards, respawn, sprites, chase and contact damage.
#pragma once

#include "game/game.h"

namespace game {

// The outdoor enemy update: rewards, new kinds, heart drops, stats.
void enemy_update(GameState& s, Runtime& rt);
void enemy_respawn(GameState& s, Runtime& rt);
void enemy_draw_loop(GameState& s, Runtime& rt);
// Steps the enemies toward the hero every 14th frame; true when the turn
// effect runs instead (the enemies then flee, see turn_flee).
bool enemy_chase(GameState& s, Runtime& rt);
// Outdoors and not riding: enemies on the hero's position hurt him.
Next contact_damage(GameState& s, Runtime& rt);

}  // namespace game

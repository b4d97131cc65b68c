#include "game/hero.h"

namespace game {

void hero_sprite(GameState&, Runtime&) {}

}  // namespace game

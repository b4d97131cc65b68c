// One frame of play: the frame head, every section once in its fixed order,
// then the keyboard poll.
#pragma once

#include "game/game.h"

namespace game {

// One pass of the frame loop, from the frame head to the end of the keyboard
// poll or an earlier departure; returns where control goes next.
Next run_frame(GameState& s, Runtime& rt);

}  // namespace game

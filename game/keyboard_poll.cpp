/*
 * A keyboard poll that reads no key and returns control straight to the frame head.
 */
#include "game/keyboard_poll.h"

namespace game {

// Both arguments go unused, so no key moves the hero or opens the world map.
Next input_poll(GameState&, Runtime&) { return Next::frame_loop; }

}  // namespace game

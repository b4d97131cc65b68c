// The game as a whole: its control flow between sections, and the helpers
// every section shares.
#pragma once

#include "game/state.h"
#include "platform/runtime.h"

namespace game {

using platform::Runtime;

// Where control goes after a section: on with the frame, or a jump that
// leaves it (a screen change back to the frame head, the world map, or an end
// screen).
enum class Next { go_on, frame_loop, world_map, game_over, victory };

// Runs a whole game, from start-up to its end. Returns only by
// platform::ProgramEnded, thrown by the runtime when the program ends.
void run_game(GameState& s, Runtime& rt);

// From game_entry on: the frame loop with the world map and the end screens.
[[noreturn]] void play(GameState& s, Runtime& rt);

// A whole number from 0 to n - 1: the whole part of n times the next value
// of the random source. Every random choice of the game is one such call.
inline Number random_below(Runtime& rt, int n) {
  return static_cast<Number>(static_cast<int>(static_cast<double>(n) * rt.rnd_next()));
}

}  // namespace game

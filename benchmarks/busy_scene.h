// The scene the frame benchmarks measure: an outdoor screen with everything
// that can draw or test at once, set up field by field so that a frame of it
// runs every section's busiest path.
#pragma once

#include "game/state.h"
#include "platform/runtime.h"

namespace bench {

// Eight live enemies, a bomb in mid-explosion, four burning napalm pots, the
// cross boomerang on its way out, two coins, heart drops and a full status
// panel, on a town hall's screen by day. Nothing in it ends within a frame:
// the enemies are out of reach of every weapon that would empty their slots
// and tough enough to outlast the blast.
game::GameState busy_outdoor_scene();

// True while `s` still holds all of the above, so that a measurement can
// check that the scene it timed stayed busy.
bool still_busy(const game::GameState& s);

// One frame of the game from `s`; false unless it ran to the end of its
// keyboard poll with the scene still busy.
bool busy_frame(game::GameState& s, platform::Runtime& rt);

// What every frame costs whatever the scene: the frame head and a keyboard
// poll's worth of empty key queries, with no section in between.
void floor_frame(platform::Runtime& rt);

inline constexpr int kKeyQueriesPerFrame = 8000;

}  // namespace bench

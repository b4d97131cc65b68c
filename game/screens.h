// Screen edges and the wrapping world grid.
#pragma once

#include "game/game.h"

namespace game {

// Next::frame_loop when the hero crossed an edge to the next screen.
Next screen_edges(GameState& s, Runtime& rt);
void world_wrap(GameState& s, Runtime& rt);

// --- shared with the balloon, which crosses and wraps screens the same way ---

// Tests the four page edges (left, right, top, bottom; strict bounds) and, at
// the first one (x, y) lies past, moves it to the opposite edge and steps the
// screen column or row by one. True when it crossed.
bool cross_page_edge(Number& x, Number& y, Number& screen_x, Number& screen_y);
// Folds a column of 101 or -1 and a row of 51 or -1 back into the world grid.
void wrap_screen(Number& screen_x, Number& screen_y);
// What a screen change clears: the enemies, both coins and a running turn.
void screen_change_resets(GameState& s);

}  // namespace game

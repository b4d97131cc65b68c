/*
 * Shows the two end screens, each ending the program: game_over clears the page, prints one line,
 * reads a typed line into input_dummy and ends; victory loops, printing the credit lines and
 * drawing a smiley in a new random colour on each pass.
 */
#include "game/end_screens.h"

#include <array>
#include <string_view>

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kVictoryLines = {
    "YOU WON GOT ALL 8 STARS CONGRATS!!",
    "THE END! :) Created by:",
    "Ordwenkel",
    "press space to end game",
};

// The bound passed to random_below for each pass's smiley colour.
constexpr int kSmileyColours = 104;

void print_line(Runtime& rt, std::string_view text) {
  rt.print_item(text);
  rt.print_line_end();
}

void draw_smiley(Runtime& rt, Number colour) {
  rt.draw_circle(100, 70, 32, colour);
  rt.pset_pixel(92, 60, colour);
  rt.pset_pixel(108, 60, colour);
  rt.draw_line(95, 65, 106, 65, colour);
}

}  // namespace

void game_over(GameState& s, Runtime& rt) {
  rt.screen_clear();
  print_line(rt, "YOU DIED! GAME OVER :(");
  s.frame.input_dummy = rt.input_line();
  rt.program_end();
}

// Unpaced: every pass presents the previous picture and redraws it with a
// smiley in a new colour, until space.
void victory(GameState& s, Runtime& rt) {
  for (;;) {
    rt.display_frame();
    rt.screen_clear();
    for (std::string_view line : kVictoryLines) print_line(rt, line);
    s.frame.smiley_colour = random_below(rt, kSmileyColours);
    draw_smiley(rt, s.frame.smiley_colour);
    s.frame.key_input = rt.inkey();
    // Only a space ends the program; any other key, or none, goes round again.
    if (s.frame.key_input == " ") rt.program_end();
  }
}

}  // namespace game

// The game from start-up to its end: the title, a new or loaded game, then
// frames until an end screen ends the program.
#include "game/game.h"

#include "game/end_screens.h"
#include "game/frame.h"
#include "game/save_file.h"
#include "game/title.h"
#include "game/world_map.h"

namespace game {

void play(GameState& s, Runtime& rt) {
  for (;;) {
    switch (run_frame(s, rt)) {
      case Next::go_on:
      case Next::frame_loop:
        break;
      case Next::world_map:
        world_map(s, rt);
        break;
      case Next::game_over:
        game_over(s, rt);  // ends the program
        break;
      case Next::victory:
        victory(s, rt);  // ends the program
        break;
    }
  }
}

void run_game(GameState& s, Runtime& rt) {
  start_up(s, rt);
  const bool start_new = title_menu(s, rt);
  if (start_new || !load_game(s, rt)) {
    new_game(s, rt);
    new_world_roll(s, rt);
  }
  play(s, rt);
}

}  // namespace game

// The game in its window.
#include <memory>

#include "game/game.h"
#include "platform/window/window_program.h"

int main() {
  // The state outlives run_window_program, which joins the game thread before returning, so the
  // lambda's reference stays valid.
  auto state = std::make_unique<game::GameState>();
  // The lambda runs on the game thread.
  return platform::run_window_program(
      [&state](platform::Runtime& runtime) { game::run_game(*state, runtime); });
}

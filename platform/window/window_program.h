// The real program around a game: the window, its threads and its end.
#pragma once

#include <functional>

#include "platform/runtime.h"

namespace platform {

// The game, run on the game thread; it ends by throwing ProgramEnded.
using GameMain = std::function<void(Runtime&)>;

// Makes the executable's folder the working directory, starts the game
// thread, the timer-event thread and the refresh thread, opens the window
// (640 x 400, "Untitled") with its OpenGL context meanwhile, and runs the
// window's event loop on the calling thread until the game ends or the
// window is closed. Returns the process's exit code (1 when no window
// could be opened). A game thread still running a few seconds after a
// request to end (held inside the operating system) does not hold the
// program: the process then ends at once with that code.
int run_window_program(const GameMain& game);

}  // namespace platform

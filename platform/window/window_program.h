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
// window is closed. Returns the process's exit code (1, with a line on the
// error stream, when the folder cannot be entered, a thread cannot be made
// or no window can be opened). Nothing held inside the operating system or
// the window system holds the end: counted from the moment the end is first
// known (a request to end, the window lost, the game's own end, a window
// that could not open), a few seconds later (more while a save is in
// progress) the process ends at once with that end's code.
int run_window_program(const GameMain& game);

}  // namespace platform

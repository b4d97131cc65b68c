// A bound on the program's end as a whole. Once an end is requested, nothing
// may keep the process: not the game thread, the sound engine's threads or
// its device, the window's threads or the window system, nor the libraries'
// exit handlers, any of which can be held inside the operating system by a
// file system or a display that stopped answering. The watch counts from the
// first request and ends the process at once when it is still there at the
// bound. Its threads are made with it, at start: a request needs no thread
// made then, which might not be had.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace platform {

struct EndPatience {
  // What an end may take while no file is open.
  std::chrono::milliseconds usual;
  // The most it may take while the game has a file open: a save in progress
  // is given the time it needs, up to this.
  std::chrono::milliseconds with_file_open;
  // What the rest of the end may take once a file held past the usual
  // patience is closed, within `with_file_open`.
  std::chrono::milliseconds after_file_closed;
};

class EndWatch {
 public:
  // Makes the watch's threads, which wait for a request; throws
  // std::system_error when one cannot be made. `file_in_use` says whether
  // the game has a file open; the watch keeps it for as long as it runs,
  // which can be past everything else.
  EndWatch(EndPatience patience, std::shared_ptr<const std::atomic<bool>> file_in_use);
  // A watch that was never started lets its threads go; a started one goes
  // on counting, through the process's exit handlers.
  ~EndWatch();
  EndWatch(const EndWatch&) = delete;
  EndWatch& operator=(const EndWatch&) = delete;

  // Starts the count on the first call, from any thread; later calls do
  // nothing. Past the bound the process ends with `exit_code`, without exit
  // handlers.
  void start(int exit_code);

 private:
  class State;
  std::shared_ptr<State> state_;
};

}  // namespace platform

// A bound on the program's end as a whole. Once an end is requested, nothing
// may keep the process: not the game thread, the sound engine's threads or
// its device, the window's threads, nor the libraries' exit handlers, any of
// which can be held inside the operating system by a file system that
// stopped answering. The watch counts from the first request and ends the
// process at once when it is still there at the bound.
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
};

class EndWatch {
 public:
  // `file_in_use` says whether the game has a file open; the watch keeps it
  // for as long as it runs, which can be past everything else.
  EndWatch(EndPatience patience, std::shared_ptr<const std::atomic<bool>> file_in_use);

  // Starts the count on the first call; later calls do nothing. Past the
  // bound the process ends with `exit_code`, without exit handlers. One
  // thread at a time.
  void start(int exit_code);

 private:
  EndPatience patience_;
  std::shared_ptr<const std::atomic<bool>> file_in_use_;
  bool started_ = false;
};

}  // namespace platform

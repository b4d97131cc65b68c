#include "platform/window/end_watch.h"

#include <unistd.h>

#include <system_error>
#include <thread>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often the watch looks whether an open file was closed.
constexpr auto kFileLookPeriod = std::chrono::milliseconds(10);

// Ends the process at once, without whatever still holds it. Nothing runs
// that could wait for a held thread or pull the ground from under it: no
// join, no exit handlers or static destructors (they would tear down the
// sound and the libraries that a held thread may still be inside), no flush
// of stdio's buffers (a held thread may own their lock). The kernel closes
// the window's connection, the sound device and the files, and with them the
// save's lock. The save file survives whatever the game was doing: a save
// writes its new record to a temporary file and then renames that over the
// old file in one step, so the file holds the old record or the new one,
// never a mix, and a leftover temporary file is removed by the next save.
[[noreturn]] void end_process_now(int exit_code) {
  constexpr char note[] =
      "The program did not end in time after the request to end; ending it now.\n";
  [[maybe_unused]] const auto written = write(STDERR_FILENO, note, sizeof note - 1);
  _exit(exit_code);
}

// The watch's thread holds only what it was given, so that it can outlive
// the program's objects and wait out the process's exit.
[[noreturn]] void watch(Clock::time_point usual_end, Clock::time_point last_end, int exit_code,
                        std::shared_ptr<const std::atomic<bool>> file_in_use) {
  std::this_thread::sleep_until(usual_end);
  while (file_in_use->load() && Clock::now() < last_end) {
    std::this_thread::sleep_for(kFileLookPeriod);
  }
  end_process_now(exit_code);
}

}  // namespace

EndWatch::EndWatch(EndPatience patience, std::shared_ptr<const std::atomic<bool>> file_in_use)
    : patience_(patience), file_in_use_(std::move(file_in_use)) {}

// The thread is detached: it must not be joined, since the process may end
// normally first, and must go on through the exit handlers. Where no thread
// can be made, the end goes on unbounded rather than not at all.
void EndWatch::start(int exit_code) {
  if (std::exchange(started_, true)) return;
  const auto now = Clock::now();
  try {
    std::thread(watch, now + patience_.usual, now + patience_.with_file_open, exit_code,
                file_in_use_)
        .detach();
  } catch (const std::system_error&) {
  }
}

}  // namespace platform

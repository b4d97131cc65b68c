#include "platform/window/end_watch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How often the watch looks whether an open file was closed.
constexpr auto kFileLookPeriod = std::chrono::milliseconds(10);

// How long the watch waits for its line to be written before it ends the
// process without it: a healthy write takes microseconds, and the note's
// thread, woken, runs within milliseconds even on a busy machine.
constexpr auto kNotePatience = std::chrono::milliseconds(250);

constexpr char kNote[] =
    "The program did not end in time after the request to end; ending it now.\n";

}  // namespace

// What the watch's threads share with the watch, and keep when it is gone:
// they outlive the program's objects and wait out the process's exit.
class EndWatch::State {
 public:
  State(EndPatience patience, std::shared_ptr<const std::atomic<bool>> file_in_use)
      : patience_(patience), file_in_use_(std::move(file_in_use)) {}

  // The watch's thread: counts from the request, then ends the process.
  void watch() {
    const auto requested_at = wait_for_request();
    if (!requested_at) return;
    wait_out_the_end(*requested_at);
    have_note_written();
    end_process_now();
  }

  // The note's thread. Writing to the error stream can wait for ever (a full
  // pipe, a log file on a folder that stopped answering); the line is
  // written here, so that only the line waits.
  void write_note() {
    if (!wait_until_note_due()) return;
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
    std::lock_guard lock(mutex_);
    note_ = Note::written;
    changed_.notify_all();
  }

  void start(int exit_code) {
    std::lock_guard lock(mutex_);
    if (requested_at_) return;
    requested_at_ = Clock::now();
    exit_code_ = exit_code;
    changed_.notify_all();
  }

  void release_if_not_started() {
    std::lock_guard lock(mutex_);
    if (requested_at_) return;
    released_ = true;
    changed_.notify_all();
  }

 private:
  enum class Note { not_due, due, written };

  // When the end was first requested; none when the watch was let go first.
  std::optional<Clock::time_point> wait_for_request() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return requested_at_ || released_; });
    return requested_at_;
  }

  bool wait_until_note_due() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return note_ == Note::due || released_; });
    return note_ == Note::due;
  }

  // The usual patience; while a file is open, until it is closed and then
  // the rest of the end's time after it, within the last bound.
  void wait_out_the_end(Clock::time_point requested_at) const {
    const auto last_end = requested_at + patience_.with_file_open;
    std::this_thread::sleep_until(requested_at + patience_.usual);
    if (!file_in_use_->load()) return;
    while (file_in_use_->load()) {
      if (Clock::now() >= last_end) return;
      std::this_thread::sleep_for(kFileLookPeriod);
    }
    std::this_thread::sleep_until(std::min(Clock::now() + patience_.after_file_closed, last_end));
  }

  void have_note_written() {
    std::unique_lock lock(mutex_);
    note_ = Note::due;
    changed_.notify_all();
    changed_.wait_for(lock, kNotePatience, [this] { return note_ == Note::written; });
  }

  // Ends the process at once, without whatever still holds it. Nothing runs
  // that could wait for a held thread or pull the ground from under it: no
  // join, no exit handlers or static destructors (they would tear down the
  // sound and the libraries that a held thread may still be inside), no
  // flush of stdio's buffers (a held thread may own their lock). The kernel
  // closes the window's connection, the sound device and the files, and
  // with them the save's lock. The save file survives whatever the game was
  // doing: a save writes its new record to a temporary file and then renames
  // that over the old file in one step, so the file holds the old record or
  // the new one, never a mix, and a leftover temporary file is removed by
  // the next save. The system's own call ends it, not the C library's
  // _exit: a sanitizer's runtime takes that over for its end-of-program work
  // (a leak check that stops every thread, a wait for reports under way),
  // which a held thread can hold in turn.
  [[noreturn]] void end_process_now() {
    const int exit_code = requested_exit_code();
    ::syscall(SYS_exit_group, exit_code);
    __builtin_unreachable();
  }

  int requested_exit_code() {
    std::lock_guard lock(mutex_);
    return exit_code_;
  }

  const EndPatience patience_;
  const std::shared_ptr<const std::atomic<bool>> file_in_use_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Clock::time_point> requested_at_;
  int exit_code_ = 0;
  bool released_ = false;  // the watch is gone without a request
  Note note_ = Note::not_due;
};

// The threads are detached: they must not be joined, since the process may
// end normally first, and must go on through the exit handlers.
EndWatch::EndWatch(EndPatience patience, std::shared_ptr<const std::atomic<bool>> file_in_use)
    : state_(std::make_shared<State>(patience, std::move(file_in_use))) {
  try {
    std::thread([state = state_] { state->watch(); }).detach();
    std::thread([state = state_] { state->write_note(); }).detach();
  } catch (...) {
    state_->release_if_not_started();
    throw;
  }
}

EndWatch::~EndWatch() {
  state_->release_if_not_started();
}

void EndWatch::start(int exit_code) {
  state_->start(exit_code);
}

}  // namespace platform

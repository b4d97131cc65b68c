// The host for tests: no window, no audio device. Keys come from the test,
// presented pages, sounds asked for and errors reported are recorded, the
// clock is a number the test sets, and files live in a scratch folder.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace platform {

// Thrown when the game waits for a key that the test never provides, so that
// a test cannot hang.
struct HeadlessStalled {};

struct SoundEvent {
  enum Kind { open, play, loop, stop, play_file };
  Kind kind;
  SoundHandle handle;  // 0 for play_file
  std::string name;    // the file name (for a handle, the file it was opened from)
  int presents;        // presents made before the call: the frame it belongs to
  bool operator==(const SoundEvent&) const = default;
};

class HeadlessHost : public Host {
 public:
  HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;
  ~HeadlessHost() override;

  // --- what the test sets up -----------------------------------------------
  // Keys typed while the game waits for one (title menu, teller, input line,
  // pauses), one per wait, in order.
  std::deque<std::string> typed_keys;
  // Asked for the next typed key once typed_keys is empty ("" for none).
  std::function<std::string()> key_source;
  // Called after every present with the number of presents so far; the test
  // may queue keys (runtime.keys().push) or inspect the game there.
  std::function<void(int presents)> on_present;
  // The present at which the window is "closed" (0: never).
  int close_after_presents = 0;
  // Sound files that exist (all ten of the game by default).
  std::set<std::string> sound_files;
  // The seconds timer; waits advance it.
  double clock_seconds = 0;
  // What the run-time error dialog answers.
  ErrorChoice error_choice = ErrorChoice::continue_with_next_step;

  // --- what the test reads -----------------------------------------------
  int presents = 0;
  bool auto_present = false;
  bool fullscreen_requested = false;
  std::array<std::uint8_t, Page::width * Page::height> last_presented{};
  std::vector<SoundEvent> sounds;
  // The run-time errors' dialog texts, in order.
  std::vector<std::string> errors;
  // The scratch folder's path at start; the files follow the folder itself
  // when it is renamed.
  const std::string& folder() const { return folder_; }

  // --- Host --------------------------------------------------------------------
  void present(const Page& page) override;
  void auto_present_on(const Page& page) override;
  void request_fullscreen() override { fullscreen_requested = true; }
  void wait_for_key(KeyQueue& keys, double seconds) override;
  bool between_steps() override { return closed_; }
  double seconds_since_midnight() override { return clock_seconds; }
  SoundHandle sound_open(const std::string& file_name) override;
  void sound_play(SoundHandle handle) override;
  void sound_loop(SoundHandle handle) override;
  void sound_stop(SoundHandle handle) override;
  void sound_play_file(const std::string& file_name) override;
  ErrorChoice report_error(std::string_view text) override;
  int files_folder() const override { return folder_descriptor_; }

 private:
  void record(SoundEvent::Kind kind, SoundHandle handle, const std::string& name);

  std::string folder_;
  int folder_descriptor_;
  bool closed_ = false;
  std::map<SoundHandle, std::string> handles_;
  // Waits in a row with no key to give; past a bound the run has stalled.
  int idle_waits_ = 0;
};

}  // namespace platform

// The one interface the game calls for every service: drawing, text, keys,
// presentation, sound, files, clock, random source and the program's end.
//
// Runtime is concrete: the page, the key queue, the random source and the
// binary file are the same everywhere. What differs between the real window
// and the headless test host sits behind Host, which Runtime forwards to.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/binary_file.h"
#include "platform/key_queue.h"
#include "platform/page.h"
#include "platform/random_source.h"

namespace platform {

using SoundHandle = std::int32_t;

// Thrown on the game thread by program_end and by any runtime call after an
// exit was requested (window closed, Alt+F4, Ctrl+Break). Whoever started the
// game catches it; nothing inside the game does.
struct ProgramEnded {};

// What a run-time error dialog's player chose.
enum class ErrorChoice { continue_with_next_step, end_program };

// The host-specific half of the runtime. The real window and the headless
// test host each implement it; every call comes from the game thread.
class Host {
 public:
  virtual ~Host() = default;

  // Called by display_frame with the page drawn since the last present.
  virtual void present(const Page& page) = 0;
  // Automatic presentation: the host shows the page by itself until the next
  // present().
  virtual void auto_present_on(const Page& page) = 0;
  virtual void request_fullscreen() = 0;

  // Blocks until a key is queued, an exit is requested or `seconds` pass
  // (negative: no limit). Used by input_line, sleep_seconds and idle inkey.
  virtual void wait_for_key(KeyQueue& keys, double seconds) = 0;
  // The poll between the game's steps, where the host may hold a paused
  // game thread or present the page automatically. True once an exit was
  // requested.
  virtual bool between_steps() = 0;

  // Seconds since midnight, in steps of about 1/18.2 s.
  virtual double seconds_since_midnight() = 0;

  virtual SoundHandle sound_open(const std::string& file_name) = 0;
  virtual void sound_play(SoundHandle handle) = 0;
  virtual void sound_loop(SoundHandle handle) = 0;
  virtual void sound_stop(SoundHandle handle) = 0;
  virtual void sound_play_file(const std::string& file_name) = 0;

  // Shows a run-time error's text (as Runtime composes it: the number and
  // description, then the file's name and the system's reason) and asks
  // whether to go on with the next step or end the program.
  virtual ErrorChoice report_error(std::string_view text) = 0;

  // The folder that holds the game's files, as a descriptor that their names
  // are opened in (openat's), so that they follow the folder when it is
  // renamed or moved: the working folder (AT_FDCWD) for the real window, a
  // scratch folder's in tests.
  virtual int files_folder() const = 0;
};

class Runtime {
 public:
  explicit Runtime(Host& host);

  Page& page() { return page_; }
  const Page& page() const { return page_; }
  KeyQueue& keys() { return keys_; }
  RandomSource& random() { return random_; }
  Host& host() { return host_; }

  // --- page and drawing -------------------------------------------------
  void screen_mode();
  void fullscreen_request();
  void set_color(int foreground);
  void set_color(int foreground, int background);
  void screen_clear();
  void locate_cursor(int row, int column);
  void print_item(std::string_view text);
  void print_item(float number);
  void print_line_end();
  void draw_line(float x1, float y1, float x2, float y2, float colour);
  void pset_pixel(float x, float y, float colour);
  void draw_turtle(std::string_view commands);
  void draw_circle(float cx, float cy, float radius, float colour);

  // --- presentation -----------------------------------------------------
  void display_frame();
  void auto_display_on();

  // --- keys ---------------------------------------------------------------
  // The oldest queued key ("" when none waits). Never blocks for long: after
  // a long run of empty queries with no present between them it waits
  // briefly for a key, so that key-only loops do not spin a core (for how
  // long, see kIdleWaitSeconds and kLongIdleWaitSeconds in runtime.cpp).
  // The empty case is inline: the keyboard poll makes 8000 queries a frame.
  std::string inkey() {
    checkpoint();
    if (keys_.empty() && empty_queries_ < kIdleQueryThreshold) {
      ++empty_queries_;
      return {};
    }
    return take_key_or_wait();
  }
  // Prints "? ", echoes and edits what is typed until Enter; returns it.
  std::string input_line();
  // Waits up to `seconds`, ended early by a key press, which stays queued.
  void sleep_seconds(int seconds);

  // --- clock and random -------------------------------------------------
  float timer_seconds();
  float rnd_next() { return random_.next(); }
  void randomize(float seed) { random_.randomize(seed); }

  // --- files ----------------------------------------------------------------
  void file_open(const std::string& file_name);
  float file_get(int position);
  void file_put(int position, float value);
  // True when the file was opened and everything written reached the disk
  // (a failure has then already been reported).
  bool file_close();

  // --- sound --------------------------------------------------------------
  SoundHandle sound_open(const std::string& file_name);
  void sound_play(SoundHandle handle);
  void sound_loop(SoundHandle handle);
  void sound_stop(SoundHandle handle);
  void sound_play_file(const std::string& file_name);

  // --- the program ----------------------------------------------------------
  [[noreturn]] void program_end();

  // At the program's end, once the game thread has stopped: keeps what was
  // written to a file the game left open.
  void close_open_file();

  // Whether a file is in use, from the start of file_open to the end of
  // file_close (a save in progress: its lock, its writes and its flushes),
  // for a thread that bounds the program's end. Shared, so that the reader
  // may outlive the runtime.
  std::shared_ptr<const std::atomic<bool>> file_in_use() const { return file_in_use_; }

  // The poll between the game's steps: ends the game thread once an exit was
  // requested, except while a file is open (the exit then waits for close).
  void checkpoint() {
    if (host_.between_steps() && !file_.is_open()) throw ProgramEnded{};
  }

 private:
  // "Error 1: The file could not be opened." and, on a line of its own, the
  // name of the file that failed (as the game named it, or a save's
  // temporary file) and the system's reason, so that the player can act on
  // it.
  std::string file_error_text(int number, std::string_view description) const;
  // Ends the program when the player chooses to.
  void report_file_error(int number, std::string_view description);
  // inkey() past its empty fast path: a queued key, or a brief idle wait.
  std::string take_key_or_wait();

  // Empty key queries in a row, with no present between them, after which a
  // loop is taken to be waiting for a key rather than running frames. Far
  // above the 8000 queries of one frame's keyboard poll.
  static constexpr std::uint32_t kIdleQueryThreshold = 100000;

  Host& host_;
  Page page_;
  KeyQueue keys_;
  RandomSource random_;
  BinaryFile file_;
  bool file_failed_ = false;  // since the last file_open
  std::shared_ptr<std::atomic<bool>> file_in_use_ = std::make_shared<std::atomic<bool>>(false);
  // Empty inkey() calls since the last key or present; past a threshold the
  // query starts to wait briefly instead of spinning.
  std::uint32_t empty_queries_ = 0;
};

}  // namespace platform

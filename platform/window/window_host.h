// The runtime's host for the real window: presentation into frames for the
// window thread, pacing, automatic presentation, key waits, the pause, exit
// requests, the clock, error dialogs and sound.
//
// The game thread calls the Host half; the window and refresh threads call
// the rest, as each comment says. Only the game thread reads the page: even
// automatic presentation, which the refresh thread times, is made by the
// game thread between two of its steps, so no picture is ever converted
// while a drawing operation is half done.
#pragma once

#include <fcntl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>

#include "platform/audio/audio_engine.h"
#include "platform/runtime.h"
#include "platform/window/frame_exchange.h"
#include "platform/window/tied_dialog.h"

namespace platform {

// Presentation is held to this many frames a second: the game's timers count
// frames, and their numbers are made for this rate.
inline constexpr int kPresentsPerSecond = 200;

using RgbaFrame = std::array<std::uint32_t, Page::width * Page::height>;

class WindowHost final : public Host {
 public:
  WindowHost() = default;

  // Called once, before the game thread starts: the queue that keys go to
  // and the page shown while automatic presentation is on (as it is at start).
  void connect(Runtime& runtime);
  // Called once, before the game thread starts: how the game thread wakes
  // the window thread when a frame or a request waits for it.
  void set_window_waker(std::function<void()> wake) { wake_window_ = std::move(wake); }

  // --- Host (the game thread) -----------------------------------------------
  void present(const Page& page) override;
  void auto_present_on(const Page& page) override;
  void request_fullscreen() override;
  void wait_for_key(KeyQueue& keys, double seconds) override;
  // A paused game thread waits here for the key that ends the pause; a due
  // automatic presentation is made here, between two whole steps.
  bool between_steps() override {
    const unsigned attention = attention_.load(std::memory_order_relaxed);
    return attention != 0 && attend(attention);
  }
  double seconds_since_midnight() override;
  SoundHandle sound_open(const std::string& file_name) override;
  void sound_play(SoundHandle handle) override;
  void sound_loop(SoundHandle handle) override;
  void sound_stop(SoundHandle handle) override;
  void sound_play_file(const std::string& file_name) override;
  ErrorChoice report_error(std::string_view text) override;
  // The working folder, which run_window_program makes the executable's
  // folder at start. Sounds are named in it too.
  int files_folder() const override { return AT_FDCWD; }

  // --- the window thread ---------------------------------------------------------
  // A key press: ends the pause (and is dropped) or is queued.
  void key_pressed(std::string_view key);
  // The Pause key: suspends the game thread until the next key press.
  void pause_key_pressed();
  // The game ends at its next step; an error dialog it shows goes at once.
  void request_exit();
  bool take_fullscreen_request() { return fullscreen_requested_.exchange(false); }
  // Frames published with a mark answer a key or come from automatic
  // presentation: the window shows them at once.
  FrameExchange<RgbaFrame>& frames() { return frames_; }
  // Until when the frame that answers a key read is expected (a time in the
  // past when none is).
  std::chrono::steady_clock::time_point answer_expected_by() const {
    return answer_expected_by_.load(std::memory_order_relaxed);
  }

  // --- the refresh thread ------------------------------------------------------
  // Asks the game thread for an automatic presentation about 30 times a
  // second while it is on, until `stop` is requested.
  void run_auto_presentation(std::stop_token stop);

  // Presents so far, for measurements.
  std::uint64_t presents() const { return presents_; }
  // Whether the pause holds the game thread now: a test that has seen it can
  // press a key or request the exit knowing the held thread sees it.
  bool holds_game() const { return holds_game_; }

  // --- the program's end ---------------------------------------------------------
  // On the game thread, as its last act.
  void mark_game_ended();
  // After the game thread has stopped: silences and closes the audio device.
  void stop_audio() { audio_.shutdown(); }
  bool game_ended() const { return game_ended_; }
  // On the window thread, once the window is made or could not be: error
  // dialogs wait for it, so that they show over the game's window.
  void mark_window_made();

 private:
  // What between_steps() has to see to: bits of attention_.
  enum Attention : unsigned { kExitRequested = 1, kPaused = 2, kAutoPresentDue = 4 };
  bool attend(unsigned attention);
  bool exit_requested() const { return (attention_.load() & kExitRequested) != 0; }

  void wait_for_present_deadline();
  // Converts the page into the next frame for the window thread, unless it
  // is the page that was shown last, and wakes the window thread.
  void publish(const Page& page, bool show_at_once);
  void present_automatically();
  void set_auto_presentation(const Page* page);
  void wait_while_paused();
  void wake_window() const {
    if (wake_window_) wake_window_();
  }

  KeyQueue* keys_ = nullptr;
  AudioEngine audio_;
  std::function<void()> wake_window_;
  TiedDialog error_dialog_;

  // --- the game thread's
  FrameExchange<RgbaFrame> frames_;
  std::array<std::uint8_t, Page::width * Page::height> last_published_{};
  bool published_any_ = false;
  const Page* auto_page_ = nullptr;  // set while automatic presentation is on
  std::chrono::steady_clock::time_point next_present_{};
  std::uint64_t keys_taken_ = 0;      // by the last present
  bool answer_next_present_ = false;  // a key was read between the last two
  std::atomic<std::uint64_t> presents_{0};

  // --- shared
  std::atomic<unsigned> attention_{0};
  std::atomic<std::chrono::steady_clock::time_point> answer_expected_by_{};
  std::atomic<bool> fullscreen_requested_{false};
  std::atomic<bool> game_ended_{false};
  std::atomic<bool> window_made_{false};

  std::mutex pause_mutex_;
  std::condition_variable pause_changed_;
  std::atomic<bool> holds_game_{false};  // written under pause_mutex_

  std::mutex auto_mutex_;
  std::condition_variable_any auto_changed_;
  bool auto_on_ = false;  // guarded by auto_mutex_
};

}  // namespace platform

// The runtime's host for the real window: presentation into frames for the
// window thread, pacing, the automatic presentation of the refresh thread,
// key waits, the pause, exit requests, the clock, error dialogs and sound.
//
// The game thread calls the Host half; the window and refresh threads call
// the rest, as each comment says.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>

#include "platform/audio/audio_engine.h"
#include "platform/runtime.h"
#include "platform/window/frame_exchange.h"

namespace platform {

// Presentation is held to this many frames a second: the game's timers count
// frames, and their numbers are made for this rate.
inline constexpr int kPresentsPerSecond = 200;

using RgbaFrame = std::array<std::uint32_t, Page::width * Page::height>;

class WindowHost final : public Host {
 public:
  explicit WindowHost(std::string files_folder);

  // Called once, before the game thread starts: the queue that keys go to
  // and the page shown while automatic presentation is on (as it is at start).
  void connect(Runtime& runtime);

  // --- Host (the game thread) -----------------------------------------------
  void present(const Page& page) override;
  void auto_present_on(const Page& page) override;
  void request_fullscreen() override;
  void wait_for_key(KeyQueue& keys, double seconds) override;
  // The poll between the game's steps, so it is also where a paused game
  // thread waits for the key that ends the pause.
  bool exit_requested() const override;
  double seconds_since_midnight() override;
  SoundHandle sound_open(const std::string& file_name) override;
  void sound_play(SoundHandle handle) override;
  void sound_loop(SoundHandle handle) override;
  void sound_stop(SoundHandle handle) override;
  void sound_play_file(const std::string& file_name) override;
  ErrorChoice report_error(int number, std::string_view description) override;
  std::string files_folder() const override { return folder_; }

  // --- the window thread ---------------------------------------------------------
  // A key press: ends the pause (and is dropped) or is queued.
  void key_pressed(std::string_view key);
  // The Pause key: suspends the game thread until the next key press.
  void pause_key_pressed();
  void request_exit();
  bool take_fullscreen_request() { return fullscreen_requested_.exchange(false); }
  FrameExchange<RgbaFrame>& frames() { return frames_; }

  // --- the refresh thread ------------------------------------------------------
  // Presents the page about 30 times a second while automatic presentation
  // is on, until `stop` is requested.
  void run_auto_presentation(std::stop_token stop);

  // Presents so far, for measurements.
  std::uint64_t presents() const { return presents_; }

  // --- the program's end ---------------------------------------------------------
  void mark_game_ended() { game_ended_ = true; }
  // After the game thread has stopped: silences and closes the audio device.
  void stop_audio() { audio_.shutdown(); }
  bool game_ended() const { return game_ended_; }

 private:
  void wait_for_present_deadline();
  // Converts the page into the next frame for the window thread, unless it
  // is the page that was shown last.
  void publish(const Page& page);
  void wait_while_paused() const;

  std::string in_folder(const std::string& file_name) const { return folder_ + "/" + file_name; }

  const std::string folder_;
  KeyQueue* keys_ = nullptr;
  AudioEngine audio_;

  FrameExchange<RgbaFrame> frames_;
  std::mutex publish_mutex_;  // the game and refresh threads both publish
  std::array<std::uint8_t, Page::width * Page::height> last_published_{};
  bool published_any_ = false;

  std::atomic<const Page*> auto_page_{nullptr};  // set while automatic presentation is on
  std::chrono::steady_clock::time_point next_present_{};
  std::atomic<std::uint64_t> presents_{0};

  std::atomic<bool> fullscreen_requested_{false};
  std::atomic<bool> exit_requested_{false};
  std::atomic<bool> game_ended_{false};

  std::atomic<bool> paused_{false};
  mutable std::mutex pause_mutex_;
  mutable std::condition_variable pause_changed_;
};

}  // namespace platform

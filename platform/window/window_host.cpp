#include "platform/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <utility>

#include "platform/sdl/sdl_lock.h"
#include "platform/window/measurement.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPresentPeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / kPresentsPerSecond;
constexpr auto kAutoPresentPeriod = std::chrono::milliseconds(33);
// Key waits look at the exit request at least this often, so a wake-up that
// races with the start of a wait cannot leave the game thread asleep.
constexpr auto kKeyWaitSlice = std::chrono::milliseconds(50);

enum ErrorButton { kContinueButton = 0, kEndButton = 1 };

// The benchmarks' baseline build (MORLAVEND_UNPACED) presents as fast as the
// game draws and never waits while a loop only queries keys.
#ifdef MORLAVEND_UNPACED
constexpr bool kPaced = false;
#else
constexpr bool kPaced = true;
#endif

}  // namespace

void WindowHost::connect(Runtime& runtime) {
  keys_ = &runtime.keys();
  set_auto_presentation(&runtime.page());
}

// --- presentation --------------------------------------------------------------

// A key the keyboard poll read shows its effect in the page drawn in the
// next pass. That page goes to the window as soon as it is presented, marked
// to be shown at once, and the pacing wait follows. Until it comes, the
// window holds back its regular refresh, so that it is not busy drawing an
// older frame when the answer arrives.
void WindowHost::present(const Page& page) {
  measurement::note(measurement::Event::present_called);
  set_auto_presentation(nullptr);
  const std::uint64_t taken = keys_ != nullptr ? keys_->taken() : 0;
  const bool key_read = taken != keys_taken_;
  const bool answers_key = std::exchange(answer_next_present_, key_read);
  keys_taken_ = taken;
  if (answers_key) {
    publish(page, true);
    answer_expected_by_ = Clock::time_point{};
  }
  if (kPaced) wait_for_present_deadline();
  measurement::note(measurement::Event::presented);
  if (key_read) answer_expected_by_ = Clock::now() + 2 * kPresentPeriod;
  if (!answers_key) publish(page, false);
  ++presents_;
}

// Deadlines are absolute, one period apart, so sleeping late now and then
// does not slow the rate down. After a long wait (the world map, a teller,
// an error dialog) the schedule starts afresh instead of racing to catch up.
void WindowHost::wait_for_present_deadline() {
  next_present_ += kPresentPeriod;
  const auto now = Clock::now();
  if (now - next_present_ > kPresentPeriod) {
    next_present_ = now;
    return;
  }
  std::this_thread::sleep_until(next_present_);
}

// The window thread is woken only when it does not know of a waiting frame
// yet, or when this one is to be shown at once.
void WindowHost::publish(const Page& page, bool show_at_once) {
  if (published_any_ && page.pixels() == last_published_) return;
  last_published_ = page.pixels();
  published_any_ = true;
  page.to_rgba(frames_.back().data());
  const bool window_knows = frames_.publish(show_at_once);
  measurement::note(measurement::Event::frame_published);
  if (!window_knows || show_at_once) wake_window();
}

void WindowHost::auto_present_on(const Page& page) {
  set_auto_presentation(&page);
}

void WindowHost::set_auto_presentation(const Page* page) {
  if ((auto_page_ != nullptr) == (page != nullptr)) {
    auto_page_ = page;
    return;
  }
  auto_page_ = page;
  {
    std::lock_guard lock(auto_mutex_);
    auto_on_ = page != nullptr;
  }
  auto_changed_.notify_all();
}

// The page as it stands, which may show a screen the game is still drawing:
// the complete one follows 1/30 s later.
void WindowHost::present_automatically() {
  attention_.fetch_and(~kAutoPresentDue);
  if (auto_page_ != nullptr) publish(*auto_page_, true);
}

void WindowHost::run_auto_presentation(std::stop_token stop) {
  std::unique_lock lock(auto_mutex_);
  while (!stop.stop_requested()) {
    if (!auto_changed_.wait(lock, stop, [this] { return auto_on_; })) break;
    auto next = Clock::now();
    while (auto_on_ && !stop.stop_requested()) {
      attention_.fetch_or(kAutoPresentDue);
      next += kAutoPresentPeriod;
      auto_changed_.wait_until(lock, stop, next, [this] { return !auto_on_; });
    }
  }
}

bool WindowHost::attend(unsigned attention) {
  if ((attention & kPaused) != 0) wait_while_paused();
  if ((attention & kAutoPresentDue) != 0) present_automatically();
  return exit_requested();
}

void WindowHost::request_fullscreen() {
  fullscreen_requested_ = true;
  wake_window();
}

void WindowHost::mark_window_made() {
  window_made_ = true;
  window_made_.notify_all();
}

void WindowHost::mark_game_ended() {
  game_ended_ = true;
  wake_window();
}

// --- keys, pause and exit --------------------------------------------------------

// A game that waits shows the page it waits with, when it presents
// automatically; nothing changes it until the wait ends.
void WindowHost::wait_for_key(KeyQueue& keys, double seconds) {
  if (auto_page_ != nullptr) present_automatically();
  // The idle waits of inkey() are the only ones shorter than a second.
  if (!kPaced && seconds >= 0 && seconds < 1) return;
  using Seconds = std::chrono::duration<double>;
  const bool limited = seconds >= 0;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(limited ? seconds : 0));
  for (;;) {
    if (exit_requested() || !keys.empty()) return;
    Seconds slice = kKeyWaitSlice;
    if (limited) {
      const Seconds left = deadline - Clock::now();
      if (left <= Seconds::zero()) return;
      slice = std::min(slice, left);
    }
    keys.wait(slice.count());
  }
}

void WindowHost::key_pressed(std::string_view key) {
  measurement::note(measurement::Event::key_arrived);
  {
    std::lock_guard lock(pause_mutex_);
    if ((attention_.load() & kPaused) != 0) {
      attention_.fetch_and(~kPaused);
      pause_changed_.notify_all();
      return;
    }
  }
  if (!key.empty() && keys_ != nullptr) keys_->push(key);
}

// A Pause press while paused is the key press that ends the pause.
void WindowHost::pause_key_pressed() {
  std::lock_guard lock(pause_mutex_);
  attention_.fetch_xor(kPaused);
  pause_changed_.notify_all();
}

void WindowHost::wait_while_paused() {
  std::unique_lock lock(pause_mutex_);
  holds_game_ = true;
  pause_changed_.wait(
      lock, [this] { return (attention_.load() & (kPaused | kExitRequested)) != kPaused; });
  holds_game_ = false;
}

void WindowHost::request_exit() {
  {
    std::lock_guard lock(pause_mutex_);
    attention_.fetch_or(kExitRequested);
    pause_changed_.notify_all();
  }
  if (keys_ != nullptr) keys_->wake();
  error_dialog_.end();
}

// --- clock -----------------------------------------------------------------------------

double WindowHost::seconds_since_midnight() {
  const auto now = std::chrono::system_clock::now();
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t time = std::chrono::system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&time, &local);
  const double fraction = std::chrono::duration<double>(now - whole).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// --- sound -----------------------------------------------------------------------------

SoundHandle WindowHost::sound_open(const std::string& file_name) {
  return audio_.open(file_name);
}
void WindowHost::sound_play(SoundHandle handle) {
  audio_.play(handle);
}
void WindowHost::sound_loop(SoundHandle handle) {
  audio_.loop(handle);
}
void WindowHost::sound_stop(SoundHandle handle) {
  audio_.stop(handle);
}
void WindowHost::sound_play_file(const std::string& file_name) {
  audio_.play_file(file_name);
}

// --- run-time errors ------------------------------------------------------------------

// The game thread waits in the dialog, with its page on screen, shown over
// the game's window once that is made. When no dialog can be shown (no
// display) the error goes to stderr and the game goes on with the next step,
// as it would after "Continue": ending a game over a failed save would lose
// more than it protects. A game that is ending (its window closed or gone)
// takes its dialog down, or shows none, and the error goes to stderr.
ErrorChoice WindowHost::report_error(std::string_view text) {
  const std::string message(text);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kContinueButton, "Continue"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kEndButton, "End"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR,   nullptr, "Error", message.c_str(),
                               SDL_arraysize(buttons), buttons, nullptr};
  if (auto_page_ != nullptr) present_automatically();
  window_made_.wait(false);
  int chosen = kContinueButton;
  bool answered = false;
  std::lock_guard sdl(sdl_lock());
  error_dialog_.show([&] { answered = SDL_ShowMessageBox(&box, &chosen) == 0; });
  if (exit_requested()) {
    std::fprintf(stderr, "%s (the game ends)\n", message.c_str());
    return ErrorChoice::end_program;
  }
  if (!answered) {
    std::fprintf(stderr, "%s (no dialog: %s; continuing)\n", message.c_str(), SDL_GetError());
    chosen = kContinueButton;
  }
  return chosen == kEndButton ? ErrorChoice::end_program : ErrorChoice::continue_with_next_step;
}

}  // namespace platform

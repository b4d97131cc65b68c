#include "platform/runtime.h"

#include <cmath>
#include <optional>

namespace platform {

namespace {

// Run-time errors the runtime can report, with the descriptions the dialog
// shows.
struct RuntimeError {
  int number;
  const char* description;
};
constexpr RuntimeError kFileOpenFailed{1, "The file could not be opened"};
constexpr RuntimeError kFileWriteFailed{2, "The file could not be written"};

// An idle key query waits this long for a key at first; a loop still idle
// after the first hundred such waits (a menu or a teller waiting for the
// player) waits longer at a time. Every wait ends at once when a key comes;
// the longer ones only save wake-ups, each of which costs CPU time. They stay
// below one tick of the seconds timer, so a loop that watches the timer
// while it polls keys cannot tell them from no wait at all.
constexpr double kIdleWaitSeconds = 0.001;
constexpr std::uint32_t kShortIdleWaits = 100;
constexpr double kLongIdleWaitSeconds = 0.05;

// The seconds timer ticks about 18.2 times a second.
constexpr double kTimerTicksPerSecond = 1193182.0 / 65536.0;

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';

}  // namespace

Runtime::Runtime(Host& host) : host_(host) {
  page_.reset();
}

void Runtime::screen_mode() {
  checkpoint();
  page_.reset();
}

void Runtime::fullscreen_request() {
  checkpoint();
  host_.request_fullscreen();
}

void Runtime::set_color(int foreground) {
  checkpoint();
  page_.set_foreground(foreground);
}

void Runtime::set_color(int foreground, int background) {
  checkpoint();
  page_.set_foreground(foreground);
  page_.set_background(background);
}

void Runtime::screen_clear() {
  checkpoint();
  page_.clear();
}

void Runtime::locate_cursor(int row, int column) {
  checkpoint();
  page_.locate(row, column);
}

void Runtime::print_item(std::string_view text) {
  checkpoint();
  page_.print_item(text);
}

void Runtime::print_item(float number) {
  checkpoint();
  page_.print_item(number);
}

void Runtime::print_line_end() {
  checkpoint();
  page_.print_line_end();
}

void Runtime::draw_line(float x1, float y1, float x2, float y2, float colour) {
  checkpoint();
  page_.draw_line(x1, y1, x2, y2, static_cast<int>(colour));
}

void Runtime::pset_pixel(float x, float y, float colour) {
  checkpoint();
  page_.pset(x, y, static_cast<int>(colour));
}

void Runtime::draw_turtle(std::string_view commands) {
  checkpoint();
  page_.draw_turtle(commands);
}

void Runtime::draw_circle(float cx, float cy, float radius, float colour) {
  checkpoint();
  page_.draw_circle(cx, cy, radius, static_cast<int>(colour));
}

void Runtime::display_frame() {
  checkpoint();
  empty_queries_ = 0;
  host_.present(page_);
}

void Runtime::auto_display_on() {
  checkpoint();
  host_.auto_present_on(page_);
}

std::string Runtime::take_key_or_wait() {
  std::string key;
  if (keys_.pop(key)) {
    empty_queries_ = 0;
    return key;
  }
  if (++empty_queries_ > kIdleQueryThreshold) {
    const bool long_idle = empty_queries_ > kIdleQueryThreshold + kShortIdleWaits;
    host_.wait_for_key(keys_, long_idle ? kLongIdleWaitSeconds : kIdleWaitSeconds);
    checkpoint();
  }
  return key;
}

std::string Runtime::input_line() {
  checkpoint();
  page_.put_text("? ");
  host_.auto_present_on(page_);
  std::string line;
  for (;;) {
    std::string key;
    while (!keys_.pop(key)) {
      host_.wait_for_key(keys_, -1);
      checkpoint();
    }
    if (key.size() == 1 && key[0] == kEnter) break;
    if (key.size() == 1 && key[0] == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        page_.erase_back();
      }
      continue;
    }
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ') {
      line += key;
      page_.put_text(key);
    }
  }
  page_.print_line_end();
  return line;
}

void Runtime::sleep_seconds(int seconds) {
  checkpoint();
  if (seconds > 0 && keys_.empty()) host_.wait_for_key(keys_, seconds);
  checkpoint();
}

float Runtime::timer_seconds() {
  checkpoint();
  const double ticks = std::floor(host_.seconds_since_midnight() * kTimerTicksPerSecond);
  return static_cast<float>(ticks / kTimerTicksPerSecond);
}

std::string Runtime::file_error_text(int number, std::string_view description) const {
  return "Error " + std::to_string(number) + ": " + std::string(description) + ".\n" +
         file_.failed_file() + ": " + file_.failure_reason();
}

void Runtime::report_file_error(int number, std::string_view description) {
  const ErrorChoice choice = host_.report_error(file_error_text(number, description));
  if (choice == ErrorChoice::end_program) program_end();
}

void Runtime::file_open(const std::string& file_name) {
  checkpoint();
  *file_in_use_ = true;
  file_failed_ = !file_.open(file_name, host_.files_folder());
  *file_in_use_ = file_.is_open();
  if (file_failed_) report_file_error(kFileOpenFailed.number, kFileOpenFailed.description);
}

// A file that opened but cannot be read reads as zeros and is reported
// once, as a file that could not be opened.
float Runtime::file_get(int position) {
  checkpoint();
  const std::optional<float> value = file_.get(position);
  if (!value && !file_failed_) {
    file_failed_ = true;
    report_file_error(kFileOpenFailed.number, kFileOpenFailed.description);
  }
  return value.value_or(0.0f);
}

void Runtime::file_put(int position, float value) {
  checkpoint();
  file_.put(position, value);
}

bool Runtime::file_close() {
  const bool written = file_.close();
  *file_in_use_ = false;
  if (!written) report_file_error(kFileWriteFailed.number, kFileWriteFailed.description);
  checkpoint();
  return written && !file_failed_;
}

void Runtime::close_open_file() {
  const bool written = !file_.is_open() || file_.close();
  *file_in_use_ = false;
  if (!written) {
    host_.report_error(file_error_text(kFileWriteFailed.number, kFileWriteFailed.description));
  }
}

SoundHandle Runtime::sound_open(const std::string& file_name) {
  checkpoint();
  return host_.sound_open(file_name);
}

void Runtime::sound_play(SoundHandle handle) {
  checkpoint();
  if (handle != 0) host_.sound_play(handle);
}

void Runtime::sound_loop(SoundHandle handle) {
  checkpoint();
  if (handle != 0) host_.sound_loop(handle);
}

void Runtime::sound_stop(SoundHandle handle) {
  checkpoint();
  if (handle != 0) host_.sound_stop(handle);
}

void Runtime::sound_play_file(const std::string& file_name) {
  checkpoint();
  host_.sound_play_file(file_name);
}

void Runtime::program_end() {
  throw ProgramEnded{};
}

}  // namespace platform

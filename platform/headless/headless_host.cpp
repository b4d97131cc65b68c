/*
 * Implements the test host: the constructor creates a temporary scratch folder and opens it for
 * file access, and the destructor closes and deletes it. Presents copy the page's pixels, count
 * frames, call the test's hook and can mark the window closed after a set count. Key waits hand
 * out the test's typed keys one per wait, advance the fake clock on timed waits and throw
 * HeadlessStalled instead of hanging. Sound calls are only recorded, each tagged with the present
 * count.
 */
#include "platform/headless/headless_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {
// Idle waits of inkey() are below a second; ten thousand in a row with
// nothing to read is a stalled test.
constexpr int kMaxIdleWaits = 10000;

// mkdtemp fills in the XXXXXX in place, so the pattern becomes the created folder's path; failure
// throws, so no host exists without its folder.
std::string make_scratch_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

int open_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + folder);
  return fd;
}
}  // namespace

// Members initialise in declaration order, so folder_ already holds the path when open_folder
// opens it.
HeadlessHost::HeadlessHost()
    : sound_files{"fuse.ogg", "house.ogg", "exp.ogg", "flash.ogg", "srdout.ogg",
                  "jab.ogg",  "dark.ogg",  "hit.ogg", "heart.ogg", "star.ogg"},
      folder_(make_scratch_folder()),
      folder_descriptor_(open_folder(folder_)) {}

HeadlessHost::~HeadlessHost() {
  ::close(folder_descriptor_);
  // The error_code form of remove_all does not throw, so a failed cleanup cannot escape the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void HeadlessHost::present(const Page& page) {
  last_presented = page.pixels();
  // A present counts as progress, so it resets the idle count that wait_for_key uses to detect a
  // stall.
  auto_present = false;
  idle_waits_ = 0;
  ++presents;
  if (on_present) on_present(presents);
  // With close_after_presents at 3, the third present sets closed_, which between_steps then
  // reports.
  if (close_after_presents != 0 && presents >= close_after_presents) closed_ = true;
}

void HeadlessHost::auto_present_on(const Page& page) {
  auto_present = true;
  last_presented = page.pixels();
}

void HeadlessHost::wait_for_key(KeyQueue& keys, double seconds) {
  // A key already queued, or a closed window, returns at once without taking a typed key or
  // advancing the clock.
  if (!keys.empty() || closed_) return;
  if (typed_keys.empty() && key_source) {
    if (std::string key = key_source(); !key.empty()) typed_keys.push_back(key);
  }
  if (!typed_keys.empty()) {
    keys.push(typed_keys.front());
    typed_keys.pop_front();
    idle_waits_ = 0;
    return;
  }
  // A negative wait (no limit) with nothing to type throws at once; a wait of a second or more
  // only advances the clock; sub-second waits throw on the ten-thousandth in a row.
  if (seconds >= 0) {
    clock_seconds += seconds;
    const bool idle_query_wait = seconds < 1;
    if (!idle_query_wait || ++idle_waits_ < kMaxIdleWaits) return;
  }
  throw HeadlessStalled{};
}

void HeadlessHost::record(SoundEvent::Kind kind, SoundHandle handle, const std::string& name) {
  sounds.push_back(SoundEvent{kind, handle, name, presents});
}

SoundHandle HeadlessHost::sound_open(const std::string& file_name) {
  SoundHandle handle = 0;
  if (sound_files.count(file_name) != 0) {
    // Known files are numbered by count: the first gets 1, the next 2. An unknown file gets 0,
    // which is recorded but not stored.
    handle = static_cast<SoundHandle>(handles_.size()) + 1;
    handles_[handle] = file_name;
  }
  record(SoundEvent::open, handle, file_name);
  return handle;
}

void HeadlessHost::sound_play(SoundHandle handle) {
  record(SoundEvent::play, handle, handles_[handle]);
}

void HeadlessHost::sound_loop(SoundHandle handle) {
  record(SoundEvent::loop, handle, handles_[handle]);
}

void HeadlessHost::sound_stop(SoundHandle handle) {
  record(SoundEvent::stop, handle, handles_[handle]);
}

void HeadlessHost::sound_play_file(const std::string& file_name) {
  record(SoundEvent::play_file, 0, file_name);
}

ErrorChoice HeadlessHost::report_error(std::string_view text) {
  errors.emplace_back(text);
  return error_choice;
}

}  // namespace platform

// Files for the sound tests: a scratch folder removed afterwards, a FIFO
// that nobody writes to, and a minimal tracker module built byte by byte.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace platform::audio {

class ScratchFolder {
 public:
  // In memory when the system offers it (/dev/shm): the disk audio driver
  // writes tens of megabytes a second.
  ScratchFolder() {
    static std::atomic<int> counter{0};
    const std::filesystem::path shared_memory = "/dev/shm";
    std::error_code ignored;
    const std::filesystem::path base = std::filesystem::is_directory(shared_memory, ignored)
                                           ? shared_memory
                                           : std::filesystem::temp_directory_path();
    root_ = base / ("sound_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path(const std::string& name) const { return (root_ / name).string(); }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  // Opening it for reading the ordinary way waits for a writer for ever.
  std::string fifo(const std::string& name) const {
    ::mkfifo(path(name).c_str(), 0600);
    return path(name);
  }

 private:
  std::filesystem::path root_;
};

// Whether `result` is ready within a minute. When it is not, a reader is
// held in the open of `fifo`: a writer then opens and closes it, again and
// again, until the reader has got past it (it reads an empty file), so that
// the failing test ends instead of hanging.
template <typename T>
bool ready_in_time(std::future<T>& result, const std::string& fifo) {
  if (result.wait_for(std::chrono::minutes(1)) == std::future_status::ready) return true;
  while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return false;
}

// A four-channel "M.K." module: one looping square-wave sample, one pattern
// of 64 rows that plays it on the first row, at one tick per row.
inline std::string minimal_module() {
  std::string mod(20, '\0');  // title
  constexpr int kSampleWords = 32;
  for (int sample = 0; sample < 31; ++sample) {
    std::string header(30, '\0');
    if (sample == 0) {
      header[22] = 0;
      header[23] = kSampleWords;  // length in words, big-endian
      header[25] = 64;            // volume
      header[29] = kSampleWords;  // loop length in words: the whole sample
    }
    mod += header;
  }
  mod += static_cast<char>(1);    // song length: one pattern
  mod += static_cast<char>(127);  // restart byte
  mod += std::string(128, '\0');  // order table: pattern 0
  mod += "M.K.";
  std::string pattern(64 * 4 * 4, '\0');
  constexpr int kPeriod = 428;  // C-2
  pattern[0] = static_cast<char>(kPeriod >> 8);
  pattern[1] = static_cast<char>(kPeriod & 0xff);
  pattern[2] = 0x10 | 0x0f;  // sample 1, effect F: set speed
  pattern[3] = 1;            // one tick per row
  mod += pattern;
  for (int i = 0; i < kSampleWords * 2; ++i)
    mod += static_cast<char>(i < kSampleWords ? 100 : -100);
  return mod;
}

}  // namespace platform::audio

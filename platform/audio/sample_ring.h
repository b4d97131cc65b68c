// A fixed ring of 16-bit samples between one writer thread and one reader
// thread, without locks: the streaming thread writes decoded frames, the
// audio callback reads them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::audio {

class SampleRing {
 public:
  // `capacity` is rounded up to a power of two.
  explicit SampleRing(std::size_t capacity);

  // Only while neither side is using the ring.
  void clear();

  // Writer side.
  std::size_t free_space() const;
  void write(const std::int16_t* samples, std::size_t count);  // count <= free_space()

  // Reader side: `count` samples, or false (and nothing taken) when fewer wait.
  bool read(std::int16_t* samples, std::size_t count);

 private:
  std::unique_ptr<std::int16_t[]> buffer_;
  std::size_t mask_;
  std::atomic<std::size_t> written_{0};  // total written, moved by the writer
  std::atomic<std::size_t> read_{0};     // total read, moved by the reader
};

}  // namespace platform::audio

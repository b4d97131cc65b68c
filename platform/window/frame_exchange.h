// Hands whole frames from the threads that present (the game thread, the
// refresh thread) to the window thread without tearing and without
// allocating per frame: three buffers allocated once, rotated by one atomic
// exchange (a triple buffer). The writer always has a buffer of its own to
// fill, the reader always has the newest complete one, and neither waits.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

template <typename Frame>
class FrameExchange {
 public:
  FrameExchange() : frames_(std::make_unique<std::array<Frame, 3>>()) {}

  // --- writer side (one writer at a time) ------------------------------------
  Frame& back() { return (*frames_)[back_]; }
  // Makes the back buffer the newest frame; the writer gets a free buffer.
  void publish() { back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex; }

  // --- reader side (one reader) -------------------------------------------------
  // Takes the newest frame if one was published since the last take; the
  // frame then stays in front() until the next successful take.
  bool take_newest() {
    if ((middle_.load(std::memory_order_acquire) & kFresh) == 0) return false;
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    return true;
  }
  const Frame& front() const { return (*frames_)[front_]; }

 private:
  static constexpr unsigned kIndex = 3;
  static constexpr unsigned kFresh = 4;

  std::unique_ptr<std::array<Frame, 3>> frames_;
  unsigned back_ = 0;                // the writer's
  std::atomic<unsigned> middle_{1};  // shared: index, plus kFresh when unread
  unsigned front_ = 2;               // the reader's
};

}  // namespace platform

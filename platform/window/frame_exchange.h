// Hands whole frames from the thread that presents (the game thread) to the
// window thread without tearing and without allocating per frame: three
// buffers allocated once, rotated by one atomic exchange (a triple buffer).
// The writer always has a buffer of its own to fill, the reader always has
// the newest complete one, and neither waits.
//
// A frame can be published with a mark (the window shows a marked frame at
// once instead of at its next refresh); the reader sees the mark before it
// takes the frame.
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

  // --- writer side (one writer) ------------------------------------------------
  Frame& back() { return (*frames_)[back_]; }
  // Makes the back buffer the newest frame; the writer gets a free buffer.
  // Returns whether the frame replaced one the reader had not taken: the
  // reader then already knows that a frame waits.
  bool publish(bool marked = false) {
    const unsigned word = back_ | kFresh | (marked ? kMarked : 0);
    const unsigned replaced = middle_.exchange(word, std::memory_order_acq_rel);
    back_ = replaced & kIndex;
    return (replaced & kFresh) != 0;
  }

  // --- reader side (one reader) -------------------------------------------------
  bool has_newest() const { return (middle_.load(std::memory_order_acquire) & kFresh) != 0; }
  bool newest_marked() const {
    return (middle_.load(std::memory_order_acquire) & (kFresh | kMarked)) == (kFresh | kMarked);
  }
  // Takes the newest frame if one was published since the last take; the
  // frame then stays in front() until the next successful take.
  bool take_newest() {
    if (!has_newest()) return false;
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    return true;
  }
  const Frame& front() const { return (*frames_)[front_]; }

 private:
  static constexpr unsigned kIndex = 3;
  static constexpr unsigned kFresh = 4;
  static constexpr unsigned kMarked = 8;

  std::unique_ptr<std::array<Frame, 3>> frames_;
  unsigned back_ = 0;                // the writer's
  std::atomic<unsigned> middle_{1};  // shared: index, plus kFresh when unread, kMarked
  unsigned front_ = 2;               // the reader's
};

}  // namespace platform

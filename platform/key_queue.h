// The key queue between the window thread (which pushes one entry per key
// press) and the game thread (which takes them oldest first). It holds at
// most 15 keys; a key pressed while 15 wait is dropped.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class KeyQueue {
 public:
  static constexpr int capacity = 15;

  // Queues a key of one or two characters; false when the queue was full.
  bool push(std::string_view key);
  // Takes the oldest key into `key`; false (and `key` untouched) when none
  // waits. The empty case is one atomic load: no lock, no allocation.
  bool pop(std::string& key) {
    if (count_.load(std::memory_order_acquire) == 0) return false;
    return pop_locked(key);
  }
  bool empty() const { return count_.load(std::memory_order_acquire) == 0; }
  int size() const { return count_.load(std::memory_order_acquire); }
  // How many keys were taken so far; read on the thread that takes them.
  std::uint64_t taken() const { return taken_; }
  void clear();

  // Blocks until a key waits, wake() is called or `seconds` pass (negative:
  // no limit). Returns whether a key waits.
  bool wait(double seconds);
  // Wakes every wait(), for example when an exit is requested.
  void wake();
  // How many threads wait() holds now: a test that has seen one can push or
  // wake knowing the wait sees it.
  int waiting() const { return waiting_; }

 private:
  struct Entry {
    char text[3];
  };
  bool pop_locked(std::string& key);

  std::array<Entry, capacity> ring_{};
  int head_ = 0;             // guarded by mutex_
  std::uint64_t taken_ = 0;  // written under mutex_ by the taking thread
  std::atomic<int> count_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned wake_generation_ = 0;  // guarded by mutex_
  std::atomic<int> waiting_{0};   // written under mutex_
};

}  // namespace platform

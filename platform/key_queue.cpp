/*
 * Keeps keys in a fixed ring of three-byte entries guarded by a mutex. count_ is atomic, so pop
 * and empty can test it without locking. A condition variable wakes waiters on each push or wake
 * call.
 */
#include "platform/key_queue.h"

#include <chrono>

namespace platform {

bool KeyQueue::push(std::string_view key) {
  // Keys of at most two characters leave the third byte of text free for the terminator.
  if (key.empty() || key.size() > 2) return false;
  {
    std::lock_guard lock(mutex_);
    const int count = count_.load(std::memory_order_relaxed);
    if (count == capacity) return false;
    // The slot past the newest key, for example head 14 and count 2 gives slot 1.
    Entry& entry = ring_[(head_ + count) % capacity];
    entry = Entry{};
    key.copy(entry.text, key.size());
    count_.store(count + 1, std::memory_order_release);
  }
  changed_.notify_all();
  return true;
}

bool KeyQueue::pop_locked(std::string& key) {
  std::lock_guard lock(mutex_);
  const int count = count_.load(std::memory_order_relaxed);
  if (count == 0) return false;
  key.assign(ring_[head_].text);
  head_ = (head_ + 1) % capacity;
  ++taken_;
  // Release store after head_ moves, pairing with the acquire load in pop and empty.
  count_.store(count - 1, std::memory_order_release);
  return true;
}

void KeyQueue::clear() {
  std::lock_guard lock(mutex_);
  head_ = 0;
  count_.store(0, std::memory_order_release);
}

bool KeyQueue::wait(double seconds) {
  std::unique_lock lock(mutex_);
  // Snapshot of the generation: wake() bumps it, which ends the wait even with no key; the return
  // value still reports only keys.
  const unsigned generation = wake_generation_;
  auto ready = [&] {
    return count_.load(std::memory_order_relaxed) > 0 || wake_generation_ != generation;
  };
  ++waiting_;
  if (seconds < 0) {
    changed_.wait(lock, ready);
  } else {
    changed_.wait_for(lock, std::chrono::duration<double>(seconds), ready);
  }
  --waiting_;
  return count_.load(std::memory_order_relaxed) > 0;
}

void KeyQueue::wake() {
  {
    std::lock_guard lock(mutex_);
    ++wake_generation_;
  }
  changed_.notify_all();
}

}  // namespace platform

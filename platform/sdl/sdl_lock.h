// SDL keeps process-wide state (its hints, the subsystems started) that two
// threads must not change or read at once: each sound engine opens its
// device on a thread of its own, and the game thread may show an error
// dialog meanwhile. Every call that starts or stops a part of SDL, or shows
// a dialog, holds this lock.
#pragma once

#include <mutex>

namespace platform {

inline std::mutex& sdl_lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace platform

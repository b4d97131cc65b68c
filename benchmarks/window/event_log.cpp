#include "benchmarks/window/event_log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace bench {

namespace {

// About seven minutes of play at 200 presents a second; later events are
// dropped. Allocated before the program starts so that noting never does.
constexpr std::size_t kCapacity = 1 << 18;

std::vector<LoggedEvent>& slots() {
  static std::vector<LoggedEvent> log(kCapacity);
  return log;
}
std::atomic<std::size_t> used{0};
const bool allocated_at_start = (slots(), true);

}  // namespace

std::int64_t monotonic_nanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::span<const LoggedEvent> logged_events() {
  return {slots().data(), std::min(used.load(), kCapacity)};
}

}  // namespace bench

namespace platform::measurement {

void note(Event event) {
  const std::int64_t now = bench::monotonic_nanoseconds();
  const std::size_t slot = bench::used.fetch_add(1, std::memory_order_relaxed);
  if (slot < bench::kCapacity) bench::slots()[slot] = {event, now};
}

}  // namespace platform::measurement

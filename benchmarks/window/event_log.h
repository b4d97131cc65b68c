// The measurement build's record of the window host's events
// (platform/window/measurement.h): a fixed array filled from every thread,
// read once the program has ended.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window/measurement.h"

namespace bench {

struct LoggedEvent {
  platform::measurement::Event event;
  std::int64_t nanoseconds;  // CLOCK_MONOTONIC (steady_clock)
};

// The events noted so far, in the order their slots were claimed.
std::span<const LoggedEvent> logged_events();

std::int64_t monotonic_nanoseconds();

}  // namespace bench

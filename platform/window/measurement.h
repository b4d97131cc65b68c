// Timestamps of the window host's keyboard and presentation events, for the
// whole-process benchmarks (benchmarks/window). Only the measurement build of
// the window host (MORLAVEND_MEASURE) records them; in every other build
// note() compiles to nothing.
#pragma once

#include <cstdint>

namespace platform::measurement {

enum class Event : std::uint8_t {
  key_arrived,      // a key press reached the window
  present_called,   // the game thread entered present()
  presented,        // ... and its paced deadline came
  frame_published,  // a new frame went to the window thread
  frame_taken,      // the window thread took the newest frame
  frame_shown,      // ... and swapped it onto the screen
};

#ifdef MORLAVEND_MEASURE
void note(Event event);
#else
inline void note(Event) {}
#endif

}  // namespace platform::measurement

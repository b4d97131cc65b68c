// A game on the headless host, for tests: the state, the runtime and the host
// side by side, with a few conveniences to drive frames and read the page.
#pragma once

#include <string_view>

#include "game/frame.h"
#include "platform/headless/headless_host.h"

namespace test {

struct GameHarness {
  platform::HeadlessHost host;
  platform::Runtime rt{host};
  game::GameState s;

  // One pass of the frame loop from the current state.
  game::Next frame() { return game::run_frame(s, rt); }
  // `count` passes of the frame loop; stops early at a departure other than
  // the frame loop and returns it.
  game::Next frames(int count) {
    for (int i = 0; i < count; ++i) {
      const game::Next next = frame();
      if (next != game::Next::frame_loop && next != game::Next::go_on) return next;
    }
    return game::Next::frame_loop;
  }
  // Queues keys one character each, as if pressed (at most 15 wait).
  void press(std::string_view keys) {
    for (char c : keys) rt.keys().push(std::string_view(&c, 1));
  }
  int pixel(int x, int y) const { return rt.page().at(x, y); }
};

}  // namespace test

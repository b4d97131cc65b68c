// Runs a frame a given number of times, for counting its instructions under
// callgrind (tools/measure_performance.sh frame):
//   valgrind --tool=callgrind --toggle-collect='*measured_frame*' frame_instructions busy 200
// "busy" is the busy outdoor frame, "floor" the frame head, an empty keyboard
// poll and the conversion to RGBA alone, as in the timed benchmarks. Only
// measured_frame is counted: setting the scene back between frames is not.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/busy_scene.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"

namespace {

[[gnu::noinline]] bool measured_frame(bool busy, game::GameState& s, platform::Runtime& rt,
                                      std::uint32_t* rgba) {
  const bool stayed_busy = busy ? bench::busy_frame(s, rt) : (bench::floor_frame(rt), true);
  rt.page().to_rgba(rgba);
  return stayed_busy;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 0;
  if ((kind != "busy" && kind != "floor") || frames <= 0) {
    std::fprintf(stderr, "usage: %s busy|floor FRAMES\n", argv[0]);
    return 2;
  }
  platform::HeadlessHost host;
  platform::Runtime rt(host);
  std::vector<std::uint32_t> rgba(platform::Page::width * platform::Page::height);
  const game::GameState scene = bench::busy_outdoor_scene();
  game::GameState s;
  for (int i = 0; i < frames; ++i) {
    s = scene;
    host.sounds.clear();
    if (!measured_frame(kind == "busy", s, rt, rgba.data())) {
      std::fprintf(stderr, "frame %d: the scene did not stay busy\n", i);
      return 1;
    }
  }
  std::printf("%d %s frames\n", frames, kind.c_str());
  return 0;
}

// Runs the game on the headless host until it waits for a key that never
// comes (or for a few hundred frames when it never waits), and writes the
// picture the window would show at that point. The window's end-to-end test
// compares a screenshot of the real program with it.
//
//   expected_page out.ppm
#include <cstdio>
#include <memory>

#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "tests/window/page_image.h"

namespace {

// Enough frames for the picture to settle when the game never waits.
constexpr int kFramesBeforeStop = 400;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s out.ppm\n", argv[0]);
    return 2;
  }
  platform::HeadlessHost host;
  host.close_after_presents = kFramesBeforeStop;
  platform::Runtime runtime(host);
  platform::Page last_presented = runtime.page();
  host.on_present = [&](int) { last_presented = runtime.page(); };
  auto state = std::make_unique<game::GameState>();
  try {
    game::run_game(*state, runtime);
  } catch (const platform::HeadlessStalled&) {
  } catch (const platform::ProgramEnded&) {
  }
  // The window shows the page itself while automatic presentation is on (as
  // it is from the start until the first present), else the last present.
  const bool showing_page = host.presents == 0 || host.auto_present;
  return test::write_page_ppm(showing_page ? runtime.page() : last_presented, argv[1]) ? 0 : 1;
}

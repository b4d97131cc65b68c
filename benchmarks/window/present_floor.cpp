// The floor of presenting through the window: the runtime's own window
// program showing a fixed picture, with nothing of the game running. Two
// fixed pages take turns at 200 presents a second, so that the window has a
// new frame to upload and draw at each of its refreshes, as it has in play.
// tools/measure_performance.sh window measures its CPU use beside the game's.
#include "platform/runtime.h"
#include "platform/window/window_program.h"

namespace {

// A page with something in every row: colour bars and a line of text.
void draw_fixed_page(platform::Runtime& rt, int first_colour) {
  for (int x = 0; x < platform::Page::width; ++x) {
    const float colour = float((first_colour + x / 20) % 16);
    rt.draw_line(float(x), 0, float(x), float(platform::Page::height - 1), colour);
  }
  rt.locate_cursor(12, 14);
  rt.print_item("a fixed page");
}

}  // namespace

int main() {
  return platform::run_window_program([](platform::Runtime& rt) {
    rt.fullscreen_request();  // as the game does at start
    platform::Page pages[2];
    for (int k = 0; k < 2; ++k) {
      draw_fixed_page(rt, k);
      pages[k] = rt.page();
    }
    for (int k = 0;; k ^= 1) {
      rt.page() = pages[k];
      rt.display_frame();
    }
  });
}

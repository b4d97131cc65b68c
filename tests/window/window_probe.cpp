// A small program on the real window runtime for its end-to-end test: it
// draws a test page, then echoes every key it reads onto the page and logs
// it, writing the page it presented each time so the test can compare the
// screen with it.
//
//   window_probe out_folder
// Keys: "q" ends the program (program_end), "e" presents a new page at
// every step until a file "end" appears in the out folder and then ends the
// program, "f" asks for full screen, "a" switches automatic presentation on
// (the echo then shows without a present), "s" holds the game thread in a
// call that never returns once its echo is presented, "p" plays the sound
// srdout.ogg by name, "w" saves 1234.5 at byte 4 of save.dat in the out
// folder (writing "saving" there before the save's open); every other key is
// echoed and presented.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/window/window_program.h"
#include "tests/window/page_image.h"

namespace {

using platform::Runtime;

// Every palette colour as a 20 x 10 patch, 16 to a row, over the top 160
// rows; text below. Nothing in it is symmetric, so a flipped or shifted
// picture does not match.
void draw_test_page(Runtime& rt) {
  for (int colour = 0; colour < 256; ++colour) {
    const float left = static_cast<float>(colour % 16 * 20);
    const float top = static_cast<float>(colour / 16 * 10);
    for (int row = 0; row < 10; ++row) {
      rt.draw_line(left, top + static_cast<float>(row), left + 19, top + static_cast<float>(row),
                   static_cast<float>(colour));
    }
  }
  rt.draw_line(0, 199, 319, 161, 14);
  rt.locate_cursor(22, 1);
  rt.print_item("KEYS:");
}

std::string hex(const std::string& key) {
  std::string text;
  char byte[3];
  for (unsigned char c : key) {
    std::snprintf(byte, sizeof byte, "%02x", c);
    text += byte;
  }
  return text;
}

std::string echo(const std::string& key) {
  if (key.size() == 1 && key[0] > ' ' && key[0] < 0x7f) return key;
  return std::string("[").append(hex(key)).append("]");
}

// A read from a pipe whose only writer is this process, which never writes:
// the thread waits inside the operating system for ever.
[[noreturn]] void hold_in_a_call_that_never_returns() {
  int ends[2];
  if (pipe(ends) != 0) std::abort();
  for (;;) {
    char byte;
    [[maybe_unused]] const auto got = read(ends[0], &byte, 1);
  }
}

class Probe {
 public:
  explicit Probe(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void run(Runtime& rt) {
    draw_test_page(rt);
    rt.display_frame();
    write_page(rt);
    for (;;) {
      const std::string key = rt.inkey();
      if (key.empty()) continue;
      log_key(key);
      if (key == "q") rt.program_end();
      if (key == "e") end_when_told(rt);
      if (key == "f") rt.fullscreen_request();
      if (key == "a") rt.auto_display_on();
      if (key == "p") rt.sound_play_file("srdout.ogg");
      if (key == "w") save(rt);
      rt.print_item(echo(key));
      if (key != "a") rt.display_frame();
      write_page(rt);
      if (key == "s") hold_in_a_call_that_never_returns();
    }
  }

 private:
  // The page, then how many pages were written: a test that sees the count
  // go up knows the page file is the one its keys led to.
  void write_page(Runtime& rt) {
    test::write_page_ppm(rt.page(), folder_ / "page.ppm");
    const auto count = folder_ / "pages";
    std::ofstream(folder_ / "pages.part") << ++pages_ << '\n';
    std::filesystem::rename(folder_ / "pages.part", count);
  }
  // The open and the close make up the save: "saving" tells the test that
  // it has begun.
  void save(Runtime& rt) {
    std::ofstream(folder_ / "saving").flush();
    rt.file_open((folder_ / "save.dat").string());
    rt.file_put(4, 1234.5f);
    rt.file_close();
  }
  // The window thread has a new frame to show at every step, so that a
  // display that stops answering holds it; the test decides the moment of
  // the game's own end.
  void end_when_told(Runtime& rt) {
    for (int step = 0; !std::filesystem::exists(folder_ / "end"); ++step) {
      rt.pset_pixel(0, 199, static_cast<float>(step % 2));
      rt.display_frame();
    }
    rt.program_end();
  }
  void log_key(const std::string& key) {
    std::ofstream(folder_ / "keys.log", std::ios::app) << hex(key) << '\n';
  }

  std::filesystem::path folder_;
  int pages_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s out_folder\n", argv[0]);
    return 2;
  }
  Probe probe(std::filesystem::absolute(argv[1]));
  return platform::run_window_program([&probe](Runtime& rt) { probe.run(rt); });
}

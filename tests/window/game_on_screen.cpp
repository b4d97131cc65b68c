// The real game, in the real window, put straight onto one of its screens for
// an end-to-end test: it sets up the game state, then enters the game's own
// code that shows that screen.
//
//   game_on_screen screen out_folder
//
// Into out_folder it writes, before the window opens:
//   keys          the keys the test types once the screen is reached (xdotool
//                 key names, may be empty);
//   lasts         for a screen that gives way by itself, how many seconds
//                 after those keys it does;
//   expected.ppm  for a screen that waits for keys, the picture the window
//                 shows while it waits there after those keys, from a run of
//                 the same start on the headless host;
// and, on the game thread just before the game enters the screen, `reached`;
// when the program's end takes the game off the screen, `left`: that moment,
// in microseconds since the epoch as the shell's EPOCHREALTIME counts them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "game/end_screens.h"
#include "game/frame.h"
#include "game/game.h"
#include "platform/headless/headless_host.h"
#include "platform/window/window_program.h"
#include "tests/page_reading.h"
#include "tests/window/page_image.h"

namespace {

using game::GameState;
using platform::Runtime;

using Step = void (*)(GameState&, Runtime&);

// On foot on a plain screen in daylight, no star anywhere near.
void outdoors(GameState& s, Runtime&) {
  for (game::Star& star : s.stars) star = {.present = 1, .screen_x = 99, .screen_y = 49};
  s.world.screen_x = 30;
  s.world.screen_y = 30;
  s.hero.x = 150;
  s.hero.y = 100;
  s.hero.facing = 2;
  s.hero.health = 100;
  s.frame.background_colour = 2;
}

// Outdoors, with one frame of play already shown, as play leaves it before
// it goes to an end screen.
void outdoors_after_a_frame(GameState& s, Runtime& rt) {
  outdoors(s, rt);
  game::run_frame(s, rt);
}

// Outdoors with "f" pressed: the next frame's keyboard poll opens the map.
void outdoors_map_key_pressed(GameState& s, Runtime& rt) {
  outdoors(s, rt);
  rt.keys().push("f");
}

// In the central town hall, one step into the counter: the next frame's
// room goes to the teller, with money for anything but the balloon.
void at_the_counter(GameState& s, Runtime&) {
  s.building.inside_building = 1;
  s.building.interior_kind = 2;
  s.frame.background_colour = 14;
  s.world.screen_x = 50;
  s.world.screen_y = 25;
  s.hero.x = 74;
  s.hero.y = 112;
  s.hero.health = 100;
  s.hero.money = 1000;
}

void nothing(GameState&, Runtime&) {}

// A run-time error in the middle of play: a file asked for in a folder that
// does not exist. Whatever the dialog's answer, the game then goes on.
void file_error_then_play(GameState& s, Runtime& rt) {
  rt.file_open("no-such-folder/file.dat");
  rt.file_close();
  game::play(s, rt);
}

// A text row of the page the screen shows while it waits: proof that the
// start really led to that screen. Row 0: the screen never waits for a key.
struct ShownText {
  int row;
  std::string_view text;
};

struct Screen {
  std::string_view name;
  Step prepare;
  Step enter;
  std::string_view keys;  // one character per key, typed on the screen
  ShownText shown;
  int lasts_seconds = 0;  // 0: until a key
};

constexpr Screen kScreens[] = {
    {"title", nothing, game::run_game, "", {1, "Morlavend"}},
    {"play", outdoors_after_a_frame, game::play, "", {}},
    {"teller", at_the_counter, game::play, "", {1, "Teller: What do you want to do?"}},
    {"teller_pause", at_the_counter, game::play, "1", {11, "got 6 bombs!"}, 5},
    {"world_map", outdoors_map_key_pressed, game::play, "", {12, "?"}},
    {"line_input", outdoors_map_key_pressed, game::play, "abc", {12, "? abc"}},
    {"game_over", outdoors_after_a_frame, game::game_over, "", {1, "YOU DIED! GAME OVER :("}},
    {"victory", outdoors_after_a_frame, game::victory, "", {}},
    // After "Continue" the game opens the map.
    {"file_error", outdoors_map_key_pressed, file_error_then_play, "", {12, "?"}},
};

const Screen* find_screen(std::string_view name) {
  for (const Screen& screen : kScreens) {
    if (screen.name == name) return &screen;
  }
  return nullptr;
}

// Stops the headless run at its first wait for a key nobody typed.
struct Waiting {};

// Runs the screen's start on the headless host, types its keys and writes
// the page shown at the next wait. False (with a message) when the run did
// not wait there or the page lacks the screen's text.
bool write_expected_page(const Screen& screen, const std::filesystem::path& path) {
  platform::HeadlessHost host;
  host.close_after_presents = 1000;  // a start that never waits
  Runtime rt(host);
  for (char key : screen.keys) host.typed_keys.emplace_back(1, key);
  host.key_source = []() -> std::string { throw Waiting{}; };
  auto s = std::make_unique<GameState>();
  try {
    screen.prepare(*s, rt);
    screen.enter(*s, rt);
  } catch (const Waiting&) {
  } catch (const platform::ProgramEnded&) {
    std::fprintf(stderr, "%s: the game never waited for a key\n", screen.name.data());
    return false;
  }
  // Every screen that waits shows its page by automatic presentation, which
  // is also on from the start until the first present.
  const bool showing_page = host.auto_present || host.presents == 0;
  const std::string row = test::row_text(rt.page(), screen.shown.row);
  if (!showing_page || row != screen.shown.text) {
    std::fprintf(stderr, "%s: the waiting page shows \"%s\" on row %d\n", screen.name.data(),
                 row.c_str(), screen.shown.row);
    return false;
  }
  return test::write_page_ppm(rt.page(), path.string());
}

bool write_keys(const Screen& screen, const std::filesystem::path& folder) {
  std::ofstream keys(folder / "keys");
  for (char key : screen.keys) keys << key << ' ';
  keys << '\n';
  if (screen.lasts_seconds != 0) std::ofstream(folder / "lasts") << screen.lasts_seconds << '\n';
  return bool(keys);
}

void write_moment_left(const std::filesystem::path& path) {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  std::ofstream(path) << std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count()
                      << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const Screen* screen = argc == 3 ? find_screen(argv[1]) : nullptr;
  if (screen == nullptr) {
    std::fprintf(stderr, "usage: %s screen out_folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
  if (!write_keys(*screen, folder)) {
    std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
    return 1;
  }
  if (screen->shown.row != 0 && !write_expected_page(*screen, folder / "expected.ppm")) return 1;

  auto state = std::make_unique<GameState>();
  return platform::run_window_program([&](Runtime& rt) {
    screen->prepare(*state, rt);
    std::ofstream(folder / "reached") << screen->name << '\n';
    try {
      screen->enter(*state, rt);
    } catch (const platform::ProgramEnded&) {
      write_moment_left(folder / "left");
      throw;
    }
  });
}

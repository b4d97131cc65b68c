// The whole game on the headless host for many frames, fed a seeded random
// stream of every key the game knows and some it does not, checking after
// every frame that the state stays sane and that memory does not grow.
//
// CI runs a short soak; the long one is
//   SOAK_FRAMES=1000000 build/unit_tests --gtest_filter='Soak*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/save_file.h"
#include "platform/headless/headless_host.h"

namespace {

using game::GameState;
using game::Number;

// Keys of play, the teller, the title and the end screens, and keys that
// nothing reads (upper case, other characters, a key without a character).
const std::vector<std::string> kKeys = {
    "a", "d", "w", "x", "a",  "d",  "w", "x", "a", "d", "w", "x", "s", "e",
    "l", "k", "c", "v", "r",  "j",  "f", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", "0", " ", "\r", "\b", "A", "D", "W", "X", "q", "z", "?", "\xff\x65"};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

int soak_frames() {
  if (const char* text = std::getenv("SOAK_FRAMES")) return std::atoi(text);
  return 20000;
}

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// Every game number of a record made only of game numbers.
template <class Record>
std::vector<Number> numbers_of(const Record& record) {
  static_assert(sizeof(Record) % sizeof(Number) == 0);
  std::vector<Number> numbers(sizeof(Record) / sizeof(Number));
  std::memcpy(numbers.data(), &record, sizeof(Record));
  return numbers;
}

template <class Record, std::size_t N>
void append_numbers(std::vector<Number>& out, const std::array<Record, N>& family) {
  for (const Record& record : family) {
    for (Number n : numbers_of(record)) out.push_back(n);
  }
}

std::vector<Number> all_numbers(const GameState& s) {
  std::vector<Number> out;
  for (const auto& part :
       {numbers_of(s.hero), numbers_of(s.world), numbers_of(s.inventory), numbers_of(s.badge),
        numbers_of(s.treasures), numbers_of(s.clock), numbers_of(s.balloon), numbers_of(s.building),
        numbers_of(s.shop), numbers_of(s.bomb), numbers_of(s.sword), numbers_of(s.napalm_launcher),
        numbers_of(s.boomerang), numbers_of(s.flash_kill), numbers_of(s.turn), numbers_of(s.beast),
        numbers_of(s.draw_cursor)}) {
    out.insert(out.end(), part.begin(), part.end());
  }
  append_numbers(out, s.enemies);
  append_numbers(out, s.heart_drops);
  append_numbers(out, s.coins);
  append_numbers(out, s.stars);
  append_numbers(out, s.napalm);
  append_numbers(out, s.figures);
  for (Number n : {s.coin_value_roll, s.status.bomb_count_shown, s.status.napalm_drops_shown,
                   s.frame.background_colour, s.frame.input_poll_counter, s.frame.enemy_step_timer,
                   s.frame.smiley_colour}) {
    out.push_back(n);
  }
  return out;
}

std::vector<Number> flags_of(const GameState& s) {
  std::vector<Number> flags = {s.world.screen_changed,
                               s.inventory.flash_kill_learned,
                               s.inventory.turn_learned,
                               s.inventory.beast_learned,
                               s.inventory.has_boomerang,
                               s.inventory.has_bible,
                               s.inventory.has_badge,
                               s.inventory.has_balloon,
                               s.badge.taken,
                               s.treasures.church_cross_present,
                               s.treasures.church_diamond_present,
                               s.treasures.house_heart_present_1,
                               s.treasures.house_heart_present_2,
                               s.balloon.riding,
                               s.building.inside_building,
                               s.building.in_save_room,
                               s.building.via_back_door,
                               s.building.in_badge_hall,
                               s.building.in_church,
                               s.building.game_saved,
                               s.building.plant_save_tried,
                               s.bomb.request,
                               s.bomb.visible,
                               s.bomb.fuse_lit,
                               s.bomb.exploding,
                               s.bomb.hurt_hero,
                               s.sword.active,
                               s.napalm_launcher.request,
                               s.boomerang.active,
                               s.boomerang.returning,
                               s.flash_kill.active,
                               s.turn.active,
                               s.turn.dark_flash_done,
                               s.beast.active};
  for (const auto& e : s.enemies) {
    for (Number f : {e.alive, e.contact, e.has_hit, e.struck}) flags.push_back(f);
  }
  for (const auto& c : s.coins) flags.push_back(c.present);
  for (const auto& star : s.stars) flags.push_back(star.present);
  for (const auto& pot : s.napalm) flags.push_back(pot.active);
  return flags;
}

// The first thing found wrong with the state at a frame head, or "".
std::string insanity(const GameState& s) {
  for (Number n : all_numbers(s)) {
    if (!std::isfinite(n)) return "a game number is not finite";
  }
  for (Number f : flags_of(s)) {
    if (f != 0 && f != 1) return "a flag is " + std::to_string(f);
  }
  if (s.hero.stars_found < 0 || s.hero.stars_found > 8) return "stars_found out of range";
  // Until world_wrap runs, a screen just left may stand one past the grid.
  if (s.world.screen_x < -1 || s.world.screen_x > 101) return "screen_x out of range";
  if (s.world.screen_y < -1 || s.world.screen_y > 51) return "screen_y out of range";
  for (Number stock :
       {s.inventory.bomb_count, s.inventory.napalm_drops, s.inventory.flash_kill_charges,
        s.inventory.turn_charges, s.inventory.beast_charges}) {
    if (stock < 0) return "a stock fell below 0";
  }
  return "";
}

// Runs games one after another (each game ends at its game over or victory)
// until `frames` frames have passed; returns the first insanity found.
struct Soak {
  std::mt19937 keys{20261214};
  int frames_done = 0;
  std::string failure;
  GameState last_state;
  // What the runs went through, to show that the soak reaches the game.
  int runs = 0;
  int frames_indoors = 0;
  std::set<std::pair<int, int>> screens_seen;

  std::string summary() const {
    return std::to_string(frames_done) + " frames in " + std::to_string(runs) + " runs, " +
           std::to_string(frames_indoors) + " indoors, " + std::to_string(screens_seen.size()) +
           " screens";
  }

  std::string heading = "d";

  std::string random_heading() {
    static const char* const kHeadings[] = {"a", "d", "w", "x"};
    return kHeadings[std::uniform_int_distribution<int>(0, 3)(keys)];
  }

  std::string random_key() {
    return kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(keys)];
  }

  // One run of the program; `title_key` picks a new game or a load.
  void run_once(int frame_limit, const std::string& title_key, const std::string& folder_file) {
    platform::HeadlessHost host;
    platform::Runtime rt(host);
    GameState s;
    if (!folder_file.empty()) {
      std::ifstream in(folder_file, std::ios::binary);
      std::ofstream out(host.folder() + "/mdsave.dat", std::ios::binary);
      out << in.rdbuf();
    }
    ++runs;
    host.typed_keys.push_back(title_key);
    host.key_source = [&] { return random_key(); };
    host.on_present = [&](int) {
      ++frames_done;
      if (s.building.inside_building == 1) ++frames_indoors;
      screens_seen.insert({static_cast<int>(s.world.screen_x), static_cast<int>(s.world.screen_y)});
      if (failure.empty()) failure = insanity(s);
      if (!failure.empty() || frames_done >= frame_limit) host.close_after_presents = host.presents;
      // A player holds a direction for a while and now and then presses
      // something else, so the runs travel across screens and into buildings.
      if (std::uniform_int_distribution<int>(0, 399)(keys) == 0) heading = random_heading();
      rt.keys().push(heading);
      rt.keys().push(heading);
      if (std::uniform_int_distribution<int>(0, 9)(keys) == 0) rt.keys().push(random_key());
    };
    try {
      game::run_game(s, rt);
    } catch (const platform::ProgramEnded&) {
    }
    if (failure.empty()) last_state = s;
  }

  // Writes `state` as the save file that later runs load, with a save point
  // that names a hall so that the load goes on into play.
  static void keep_save(GameState state, Number save_point) {
    platform::HeadlessHost host;
    platform::Runtime rt(host);
    state.building.save_point_id = save_point;
    game::save_game(state, rt);
    std::ifstream in(host.folder() + "/mdsave.dat", std::ios::binary);
    std::ofstream out(kept_save(), std::ios::binary);
    out << in.rdbuf();
  }

  static std::string kept_save() { return ::testing::TempDir() + "soak-mdsave.dat"; }
};

TEST(Soak, NewGamesStaySaneAndDoNotGrow) {
  Soak soak;
  const int frames = soak_frames();
  long first_resident = 0;
  while (soak.frames_done < frames && soak.failure.empty()) {
    soak.run_once(frames, "1", "");
    if (first_resident == 0) first_resident = resident_kib();
  }
  EXPECT_EQ(soak.failure, "") << soak.summary();
  std::cout << soak.summary() << "\n";
  // AddressSanitizer holds freed memory back in quarantine, so resident size
  // says nothing about growth there.
  if (!kAddressSanitizer) {
    EXPECT_LT(resident_kib() - first_resident, 4096) << "memory grew";
  }
}

TEST(Soak, LoadedGamesStaySane) {
  Soak soak;
  const int frames = soak_frames();
  soak.run_once(frames / 10, "1", "");
  int hall = 0;
  while (soak.frames_done < frames && soak.failure.empty()) {
    Soak::keep_save(soak.last_state, static_cast<Number>(hall % 7 + 1));
    ++hall;
    soak.run_once(frames, "2", Soak::kept_save());
  }
  EXPECT_EQ(soak.failure, "") << soak.summary();
  std::cout << soak.summary() << "\n";
}

}  // namespace

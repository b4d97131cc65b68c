/*
 * Prepares a run and starts a new game. start_up sets the screen, prints the title lines and opens
 * the fuse and house sounds into s.sounds, and title_menu waits for 1 or 2. new_game puts the
 * world on the starting hall's screen, inside that hall. It marks every treasure and star present
 * and ends by seeding rt's random generator from the timer. new_world_roll then draws the star and
 * badge screens through random_below.
 */
#include "game/title.h"

#include <array>
#include <string_view>

#include "game/interiors.h"
#include "game/places.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 6> kTitleLines = {
    "Morlavend",
    "Press any key to start game",
    "Find the 8 stars to win!",
    "select number",
    "1 - New game",
    "2 - Load game",
};

// The static_assert checks this at compile time, because new_game sets the hall interior kind
// without looking at the place.
constexpr const WorldPlace& kStartingHall = new_game_place();
static_assert(kStartingHall.hall.has_value(), "a new game starts in a hall");

constexpr int kWorldColumns = 100;  // rolled columns are 0..99, rows 0..49
constexpr int kWorldRows = 50;

// Stars and badge are rolled independently, so two of them may share a screen.
void roll_star_and_badge_screens(GameState& s, Runtime& rt) {
  for (Star& star : s.stars) {
    star.screen_x = random_below(rt, kWorldColumns);
    star.screen_y = random_below(rt, kWorldRows);
  }
  s.badge.screen_x = random_below(rt, kWorldColumns);
  s.badge.screen_y = random_below(rt, kWorldRows);
}

// Column 0 and row 0 are screens a star or the badge must never lie on.
bool any_on_screen_zero(const GameState& s) {
  if (s.badge.screen_x == 0 || s.badge.screen_y == 0) return true;
  for (const Star& star : s.stars) {
    if (star.screen_x == 0 || star.screen_y == 0) return true;
  }
  return false;
}

}  // namespace

void start_up(GameState& s, Runtime& rt) {
  rt.screen_mode();
  rt.fullscreen_request();
  for (std::string_view line : kTitleLines) {
    rt.print_item(line);
    rt.print_line_end();
  }
  s.sounds.fuse_sound = rt.sound_open("fuse.ogg");
  s.sounds.house_music = rt.sound_open("house.ogg");
}

bool title_menu(GameState& s, Runtime& rt) {
  for (;;) {
    s.frame.key_input = rt.inkey();
    // Any other key keeps the loop waiting.
    if (s.frame.key_input == "1") return true;
    if (s.frame.key_input == "2") return false;
  }
}

void new_game(GameState& s, Runtime& rt) {
  // Play begins inside the town hall of the central screen.
  rt.sound_loop(s.sounds.house_music);
  s.world.screen_x = static_cast<Number>(kStartingHall.column);
  s.world.screen_y = static_cast<Number>(kStartingHall.row);
  s.building.inside_building = 1;
  s.frame.background_colour = kHallGround;
  s.building.interior_kind = kHallKind;
  s.building.via_back_door = 0;
  for (Coin& coin : s.coins) coin.spawn_roll = 1;
  s.treasures.church_cross_present = 1;
  s.treasures.church_diamond_present = 1;
  s.treasures.house_heart_present_1 = 1;
  s.treasures.house_heart_present_2 = 1;
  for (Star& star : s.stars) star.present = 1;
  s.hero.health = 100;
  rt.randomize(rt.timer_seconds());
}

void new_world_roll(GameState& s, Runtime& rt) {
  do {
    // One item on column or row 0 rerolls every star and the badge, not just that item.
    roll_star_and_badge_screens(s, rt);
  } while (any_on_screen_zero(s));
  s.hero.facing = 2;
  s.hero.x = 100;
  s.hero.y = 100;
}

}  // namespace game

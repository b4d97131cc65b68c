#include "game/save_file.h"

#include <iterator>

#include "game/interiors.h"
#include "game/places.h"

namespace game {

namespace {

constexpr const char* kSaveFileName = "mdsave.dat";

// One value of the save file: its 1-based byte position and the game number
// it holds. Saving and loading both walk the one table below, so the writer
// and the reader cannot drift apart.
using FieldOf = Number& (*)(GameState&);
struct SaveField {
  int position;
  FieldOf field;
};

template <int k>
Number& star_present(GameState& s) {
  return s.stars[k].present;
}
template <int k>
Number& star_column(GameState& s) {
  return s.stars[k].screen_x;
}
template <int k>
Number& star_row(GameState& s) {
  return s.stars[k].screen_y;
}

// Bytes 1 to 3, 172 to 175 and 180 to 183 belong to no field.
constexpr SaveField kSaveRecord[] = {
    {4, star_present<0>},
    {8, star_present<1>},
    {12, star_present<2>},
    {16, star_present<3>},
    {20, star_present<4>},
    {24, star_present<5>},
    {28, star_present<6>},
    {32, star_present<7>},
    {36, star_column<0>},
    {40, star_row<0>},
    {44, star_column<1>},
    {48, star_row<1>},
    {52, star_column<2>},
    {56, star_row<2>},
    {60, star_column<3>},
    {64, star_row<3>},
    {68, star_column<4>},
    {72, star_row<4>},
    {76, star_column<5>},
    {80, star_row<5>},
    {84, star_column<6>},
    {88, star_row<6>},
    {92, star_column<7>},
    {96, star_row<7>},
    {100, [](GameState& s) -> Number& { return s.inventory.flash_kill_learned; }},
    {104, [](GameState& s) -> Number& { return s.inventory.beast_learned; }},
    {108, [](GameState& s) -> Number& { return s.inventory.turn_learned; }},
    {112, [](GameState& s) -> Number& { return s.treasures.church_cross_present; }},
    {116, [](GameState& s) -> Number& { return s.treasures.house_heart_present_1; }},
    {120, [](GameState& s) -> Number& { return s.treasures.house_heart_present_2; }},
    {124, [](GameState& s) -> Number& { return s.inventory.flash_kill_charges; }},
    {128, [](GameState& s) -> Number& { return s.inventory.turn_charges; }},
    {132, [](GameState& s) -> Number& { return s.inventory.beast_charges; }},
    {136, [](GameState& s) -> Number& { return s.inventory.has_boomerang; }},
    {140, [](GameState& s) -> Number& { return s.inventory.bomb_count; }},
    {144, [](GameState& s) -> Number& { return s.hero.stars_found; }},
    {148, [](GameState& s) -> Number& { return s.hero.health; }},
    {152, [](GameState& s) -> Number& { return s.treasures.church_diamond_present; }},
    {156, [](GameState& s) -> Number& { return s.building.save_point_id; }},
    {160, [](GameState& s) -> Number& { return s.clock.frames; }},
    {164, [](GameState& s) -> Number& { return s.clock.hour; }},
    {168, [](GameState& s) -> Number& { return s.hero.exp; }},
    {176, [](GameState& s) -> Number& { return s.hero.money; }},
    {184, [](GameState& s) -> Number& { return s.inventory.napalm_drops; }},
    {188, [](GameState& s) -> Number& { return s.inventory.has_bible; }},
    {192, [](GameState& s) -> Number& { return s.clock.treasure_refill_count; }},
    {196, [](GameState& s) -> Number& { return s.inventory.has_badge; }},
    {200, [](GameState& s) -> Number& { return s.badge.taken; }},
    {204, [](GameState& s) -> Number& { return s.inventory.has_balloon; }},
};
static_assert(std::size(kSaveRecord) == 49);

// The badge's screen is not saved: a load rolls it anew, never on column or
// row 0.
void load_badge_roll(GameState& s, Runtime& rt) {
  do {
    s.badge.screen_x = random_below(rt, 100);
    s.badge.screen_y = random_below(rt, 50);
  } while (s.badge.screen_x == 0 || s.badge.screen_y == 0);
}

// The music loops first; the badge hall's load also puts the hero in the
// badge hall, so its hall is the guarded one.
void place_in_save_room(GameState& s, const WorldPlace& hall, Runtime& rt) {
  rt.sound_loop(s.sounds.house_music);
  s.world.screen_x = static_cast<Number>(hall.column);
  s.world.screen_y = static_cast<Number>(hall.row);
  s.building.inside_building = 1;
  s.frame.background_colour = kHallGround;
  enter_save_room(s);
  if (hall.kind == BuildingKind::badge_hall) s.building.in_badge_hall = 1;
}

}  // namespace

void save_game(GameState& s, Runtime& rt) {
  rt.file_open(kSaveFileName);
  for (const SaveField& f : kSaveRecord) rt.file_put(f.position, f.field(s));
  s.building.game_saved = 1;
  // A save that did not reach the disk must not show "Game saved" (which
  // would also keep the plant from trying again during this visit); the
  // error dialog has already told the player, and the plant tries again
  // when he steps onto it again.
  if (!rt.file_close()) s.building.game_saved = 0;
}

bool load_game(GameState& s, Runtime& rt) {
  for (Coin& coin : s.coins) coin.spawn_roll = 1;
  rt.file_open(kSaveFileName);
  for (const SaveField& f : kSaveRecord) f.field(s) = rt.file_get(f.position);
  load_badge_roll(s, rt);
  rt.file_close();
  const WorldPlace* hall = place_with_save_point(s.building.save_point_id);
  if (hall == nullptr) return false;
  place_in_save_room(s, *hall, rt);
  return true;
}

}  // namespace game

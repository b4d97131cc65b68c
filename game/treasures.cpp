#include "game/treasures.h"

#include <array>

#include "game/box.h"
#include "game/places.h"
#include "game/save_file.h"
#include "game/turtle_shape.h"

namespace game {

namespace {

// The church's treasures lie on the church's screen, whichever building
// stands there; the day clock brings them back.
struct ChurchTreasure {
  Number Treasures::*present;
  TurtleShape shape;
  Box touch;
  Number Hero::*reward_field;
  double reward;
};

constexpr const WorldPlace& kChurch = place_of(BuildingKind::church);

constexpr std::array<ChurchTreasure, 2> kChurchTreasures{{
    // the cross: experience
    {&Treasures::church_cross_present,
     {190, 105, 15, "D6U3R3L7"},
     {.left = 187, .top = 105, .right = 193, .bottom = 111},
     &Hero::exp,
     1000},
    // the diamond: money
    {&Treasures::church_diamond_present,
     {160, 105, 4, "G8F8R4E8H8L4"},
     {.left = 155, .top = 105, .right = 165, .bottom = 114},
     &Hero::money,
     9800},
}};

void church_treasure(const ChurchTreasure& treasure, GameState& s, Runtime& rt) {
  if (s.treasures.*treasure.present != 1) return;
  if (!at_place(s.world, kChurch)) return;
  draw_shape(treasure.shape, rt);
  if (!treasure.touch.holds_inclusive(s.hero.x, s.hero.y)) return;
  Number& field = s.hero.*treasure.reward_field;
  field = plus(field, treasure.reward);
  s.treasures.*treasure.present = 0;
}

// The save plant: five stalks meeting at (154, 112) and a stem down from it.
struct Line {
  float x1;
  float y1;
  float x2;
  float y2;
};

constexpr std::array<Line, 6> kPlant{{
    {150, 105, 154, 112},
    {152, 105, 154, 112},
    {154, 105, 154, 112},
    {156, 105, 154, 112},
    {158, 105, 154, 112},
    {154, 112, 154, 120},
}};
constexpr float kPlantColour = 10;
constexpr Box kPlantTouch{.left = 150, .top = 105, .right = 158, .bottom = 120};

void save_plant(GameState& s, Runtime& rt) {
  if (s.building.in_save_room != 1) return;
  for (const Line& line : kPlant) rt.draw_line(line.x1, line.y1, line.x2, line.y2, kPlantColour);
  if (s.building.game_saved != 0) return;
  if (!kPlantTouch.holds_inclusive(s.hero.x, s.hero.y)) {
    s.building.plant_save_tried = 0;
    return;
  }
  if (s.building.plant_save_tried != 0) return;
  s.building.plant_save_tried = 1;
  // A save room reached on another screen (the hero carried over an edge
  // while inside) keeps the last number and saves all the same.
  if (const Hall* hall = hall_on_screen(s.world)) {
    s.building.save_point_id = static_cast<Number>(hall->save_point_id);
  }
  save_game(s, rt);  // which marks the visit as saved
}

// The big heart: one vertical line per column from x 140 to 158.
constexpr int kHeartLeft = 140;
constexpr std::array<int, 19> kHeartTops{110, 110, 109, 109, 110, 110, 111, 112, 113, 114,
                                         113, 112, 111, 110, 110, 109, 109, 110, 110};
constexpr std::array<int, 19> kHeartBottoms{115, 116, 117, 118, 119, 120, 121, 122, 123, 124,
                                            123, 122, 121, 120, 119, 118, 117, 116, 115};
constexpr float kHeartColour = 12;
constexpr Box kHeartTouch{.left = 140, .top = 109, .right = 158, .bottom = 124};

struct HouseHeart {
  Number Treasures::*present;
  const WorldPlace& house;
};

constexpr std::array<HouseHeart, 2> kHouseHearts{{
    {&Treasures::house_heart_present_1, place_of(BuildingKind::heart_house, 0)},
    {&Treasures::house_heart_present_2, place_of(BuildingKind::heart_house, 1)},
}};

constexpr double kHeartHealing = 150;

void draw_heart(Runtime& rt) {
  for (std::size_t column = 0; column < kHeartTops.size(); ++column) {
    const auto x = static_cast<float>(kHeartLeft + static_cast<int>(column));
    rt.draw_line(x, static_cast<float>(kHeartTops[column]), x,
                 static_cast<float>(kHeartBottoms[column]), kHeartColour);
  }
}

// A hero who would pass full health is only filled up, silently, and the
// heart stays for the next touch; a weaker one takes all of it.
void heart_rule(Number Treasures::*present, GameState& s, Runtime& rt) {
  if (static_cast<double>(s.hero.health) + kHeartHealing > kHealthCap) s.hero.health = kHealthCap;
  if (s.hero.health < kHealthCap) {
    s.hero.health = plus(s.hero.health, kHeartHealing);
    rt.sound_play_file("heart.ogg");
    s.treasures.*present = 0;
  }
}

void house_heart(const HouseHeart& heart, GameState& s, Runtime& rt) {
  if (s.treasures.*heart.present != 1 || !at_place(s.world, heart.house)) {
    return;
  }
  draw_heart(rt);
  if (kHeartTouch.holds_inclusive(s.hero.x, s.hero.y)) heart_rule(heart.present, s, rt);
}

constexpr Number kStarsToWin = 8;

Next star(Star& star, GameState& s, Runtime& rt) {
  if (star.present != 1 || !at_screen(s.world, star.screen_x, star.screen_y)) return Next::go_on;
  draw_shape(kStarShape, rt);
  if (!kStarTouch.holds_inclusive(s.hero.x, s.hero.y)) return Next::go_on;
  rt.sound_play_file("star.ogg");
  s.hero.stars_found = plus(s.hero.stars_found, 1);
  // The victory screen never returns to play, so the last star stays put.
  if (s.hero.stars_found >= kStarsToWin) return Next::victory;
  star.present = 0;
  return Next::go_on;
}

}  // namespace

void church_treasures_and_save_plant(GameState& s, Runtime& rt) {
  for (const ChurchTreasure& treasure : kChurchTreasures) church_treasure(treasure, s, rt);
  save_plant(s, rt);
}

Next indoor_pickups(GameState& s, Runtime& rt) {
  for (const HouseHeart& heart : kHouseHearts) house_heart(heart, s, rt);
  for (Star& one : s.stars) {
    if (const Next next = star(one, s, rt); next != Next::go_on) return next;
  }
  return Next::go_on;
}

}  // namespace game

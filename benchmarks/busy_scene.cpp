#include "benchmarks/busy_scene.h"

#include <algorithm>

#include "game/frame.h"

namespace bench {

namespace {

using game::Number;

struct Point {
  Number x;
  Number y;
};

// Two enemies stand in the blast square of the bomb; the rest are spread over
// the field, none in the flames, the boomerang's path or on the hero.
constexpr Point kEnemies[game::kEnemySlots] = {{40, 140},  {80, 160}, {250, 80}, {280, 150},
                                               {220, 185}, {30, 70},  {120, 60}, {300, 110}};
constexpr Point kBomb{60, 150};
constexpr Point kNapalmPots[game::kNapalmSlots] = {{140, 185}, {180, 185}, {200, 95}, {100, 100}};
constexpr Point kCoins[game::kCoins] = {{20, 100}, {300, 40}};
constexpr Point kHeartDrops[] = {{10, 190}, {90, 120}, {230, 130}, {310, 185}};
constexpr Point kHero{160, 120};

// A town hall's screen, so that the building is drawn as well.
constexpr Number kTownHallColumn = 50;
constexpr Number kTownHallRow = 25;

constexpr Number kDayGround = 2;
// Two frames into the explosion, which lasts until the fuse timer reaches 360.
constexpr Number kExplodingFuse = 352;
// Long past the pots' catching fire, long before they go out.
constexpr Number kBurningPot = 500;
// The enemies take their step toward the hero on this very frame.
constexpr Number kStepFrame = 13;
constexpr Number kToughEnemy = 1000;
constexpr Number kFacingRight = 4;

void place_enemies(game::GameState& s) {
  for (int k = 0; k < game::kEnemySlots; ++k) {
    game::EnemySlot& enemy = s.enemies[k];
    enemy.alive = 1;
    enemy.contact = 1;
    enemy.kind = Number(k % 5);
    enemy.facing = Number(k % 4);
    enemy.x = kEnemies[k].x;
    enemy.y = kEnemies[k].y;
    enemy.hp = kToughEnemy;
    enemy.damage = 1;
  }
  s.frame.enemy_step_timer = kStepFrame;
}

void light_weapons(game::GameState& s) {
  s.bomb = {.x = kBomb.x, .y = kBomb.y, .fuse_lit = 1, .timer = kExplodingFuse, .exploding = 1};
  for (int k = 0; k < game::kNapalmSlots; ++k) {
    s.napalm[k] = {.active = 1, .x = kNapalmPots[k].x, .y = kNapalmPots[k].y, .timer = kBurningPot};
  }
  s.boomerang = {.active = 1, .returning = 0, .x = kHero.x + 10, .y = kHero.y + 1};
}

void scatter_pickups(game::GameState& s) {
  for (int k = 0; k < game::kCoins; ++k) {
    s.coins[k] = {.spawn_roll = 0, .present = 1, .x = kCoins[k].x, .y = kCoins[k].y};
  }
  for (std::size_t k = 0; k < std::size(kHeartDrops); ++k) {
    s.heart_drops[k] = {.x = kHeartDrops[k].x, .y = kHeartDrops[k].y};
  }
}

// Every row of the status panel has something to say.
void fill_status(game::GameState& s) {
  s.hero.health = 250;
  s.hero.exp = 12345;
  s.hero.money = 678;
  s.hero.stars_found = 3;
  game::Inventory& inventory = s.inventory;
  inventory.bomb_count = 20;
  inventory.napalm_drops = 30;
  inventory.has_boomerang = 1;
  inventory.has_bible = 1;
  inventory.flash_kill_charges = 5;
  inventory.turn_charges = 5;
  inventory.beast_charges = 5;
  s.building.game_saved = 1;
  s.clock.hour = 42;
  s.clock.frames = 300;
}

}  // namespace

game::GameState busy_outdoor_scene() {
  game::GameState s;
  s.hero.x = kHero.x;
  s.hero.y = kHero.y;
  s.hero.facing = kFacingRight;
  s.world.screen_x = kTownHallColumn;
  s.world.screen_y = kTownHallRow;
  s.frame.background_colour = kDayGround;
  fill_status(s);
  place_enemies(s);
  light_weapons(s);
  scatter_pickups(s);
  return s;
}

bool still_busy(const game::GameState& s) {
  const auto alive = [](const game::EnemySlot& e) { return e.alive == 1; };
  const auto burning = [](const game::NapalmSlot& pot) { return pot.active == 1; };
  const auto present = [](const game::Coin& coin) { return coin.present == 1; };
  return std::all_of(s.enemies.begin(), s.enemies.end(), alive) && s.bomb.exploding == 1 &&
         std::all_of(s.napalm.begin(), s.napalm.end(), burning) && s.boomerang.active == 1 &&
         std::all_of(s.coins.begin(), s.coins.end(), present) && s.heart_drops[0].x != 0 &&
         s.building.inside_building == 0;
}

bool busy_frame(game::GameState& s, platform::Runtime& rt) {
  return game::run_frame(s, rt) == game::Next::frame_loop && still_busy(s);
}

void floor_frame(platform::Runtime& rt) {
  rt.set_color(15, int(kDayGround));
  rt.display_frame();
  rt.screen_clear();
  // Each query polls the host for an exit, so none can be left out.
  for (int i = 0; i < kKeyQueriesPerFrame; ++i) (void)rt.inkey();
}

}  // namespace bench

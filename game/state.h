// The whole game state: plain records, all zero and empty at program start.
// Nothing of the game is kept anywhere else.
//
// Every game number is a single-precision float, as the save file and every
// bound of the game assume. Families are arrays indexed from 0: slot k of the
// game (1-based) is element k - 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

using Number = float;
using SoundHandle = std::int32_t;

// Adds to a game number. The game rounds to single precision only when it
// stores a number, so the sum is taken in double and rounded once: summed in
// float, an amount that a Number cannot hold would be rounded before the sum
// as well, and the total could come out a step off.
inline Number plus(Number value, double amount) {
  return static_cast<Number>(static_cast<double>(value) + amount);
}

struct Hero {
  Number x = 0;
  Number y = 0;
  Number facing = 0;  // 1 left, 2 up, 3 down, 4 right; 0 after a load
  Number health = 0;
  Number exp = 0;
  Number money = 0;
  Number stars_found = 0;
};

// Hearts heal the hero up to this, never past it.
constexpr Number kHealthCap = 300;

struct WorldPosition {
  Number screen_x = 0;  // column 0..100 (101 or -1 until the wrap)
  Number screen_y = 0;  // row 0..50 (51 or -1 until the wrap)
  Number screen_changed = 0;
};

// Stocks hold one more than the usable count (beast_charges excepted).
struct Inventory {
  Number bomb_count = 0;
  Number napalm_drops = 0;
  Number flash_kill_charges = 0;
  Number turn_charges = 0;
  Number beast_charges = 0;
  Number flash_kill_learned = 0;
  Number turn_learned = 0;
  Number beast_learned = 0;
  Number has_boomerang = 0;
  Number has_bible = 0;
  Number has_badge = 0;
  Number has_balloon = 0;
};

struct EnemySlot {
  Number alive = 0;
  Number kind = 0;  // index into the enemy kind table
  Number contact = 0;
  Number x = 0;
  Number y = 0;
  Number damage = 0;
  Number hp = 0;
  Number spawn_side = 0;  // 0 left, 1 top, 2 right, 3 bottom
  Number has_hit = 0;
  Number facing = 0;  // 0 left, 1 up, 2 down, 3 right
  Number struck = 0;
};

struct HeartDrop {
  Number x = 0;  // 0 = no drop
  Number y = 0;
  Number heal_roll = 0;
};

struct Coin {
  Number spawn_roll = 0;
  Number present = 0;
  Number x = 0;
  Number y = 0;
};

struct Star {
  Number present = 0;
  Number screen_x = 0;
  Number screen_y = 0;
};

struct Badge {
  Number screen_x = 0;
  Number screen_y = 0;
  Number taken = 0;
};

struct Treasures {
  Number church_cross_present = 0;
  Number church_diamond_present = 0;
  Number house_heart_present_1 = 0;
  Number house_heart_present_2 = 0;
};

struct DayClock {
  Number frames = 0;
  Number hour = 0;
  Number treasure_refill_count = 0;
};

struct Balloon {
  Number screen_x = 0;
  Number screen_y = 0;
  Number x = 0;
  Number y = 0;
  Number riding = 0;
};

struct BuildingState {
  Number inside_building = 0;
  Number interior_kind = 0;  // kSmallRoomKind or kHallKind (game/interiors.h)
  Number in_save_room = 0;
  Number via_back_door = 0;
  Number in_badge_hall = 0;
  Number in_church = 0;
  Number game_saved = 0;
  Number save_point_id = 0;
  // 1 from the plant's save, whether or not it reached the disk, until the
  // hero steps off the plant: a failed save is tried once a visit to the
  // plant, not on every frame. Not saved.
  Number plant_save_tried = 0;
};

// The offer of the teller whose screen was drawn last.
struct ShopOffer {
  Number price_bombs = 0;
  Number price_boomerang = 0;
  Number price_napalm = 0;
  Number price_bible = 0;
  Number exp_needed_flash_kill = 0;
  Number exp_needed_turn = 0;
  Number exp_needed_beast = 0;
  Number price_balloon = 0;
};

struct Bomb {
  Number request = 0;
  Number x = 0;
  Number y = 0;
  Number visible = 0;
  Number fuse_lit = 0;
  Number timer = 0;
  Number exploding = 0;
  Number hurt_hero = 0;
};

struct Sword {
  Number active = 0;
  Number timer = 0;
  Number x = 0;
  Number y = 0;
};

struct NapalmLauncher {
  Number request = 0;
  Number slot_counter = 0;
  Number launch_x = 0;
  Number launch_y = 0;
};

struct NapalmSlot {
  Number active = 0;
  Number x = 0;
  Number y = 0;
  Number timer = 0;
};

struct Boomerang {
  Number active = 0;
  Number returning = 0;
  Number x = 0;
  Number y = 0;
};

struct FlashKill {
  Number active = 0;
  Number timer = 0;
};

struct TurnEffect {
  Number active = 0;
  Number dark_flash_done = 0;
  Number dark_flash_timer = 0;
};

struct BeastForm {
  Number active = 0;
  Number timer = 0;
};

struct StatusLine {
  Number bomb_count_shown = 0;
  Number napalm_drops_shown = 0;
  std::string bible_label;
  std::string flash_kill_label;
  std::string turn_label;
  std::string beast_label;
  std::string saved_label;
  std::string guard_message;
};

// Working copies of the enemy drawing loop.
struct EnemyDrawCursor {
  Number slot = 0;  // 1..8 while drawing, 0 outside the loop
  Number kind = 0;
  Number facing = 0;
  Number x = 0;
  Number y = 0;
};

struct PersonFigure {
  Number x = 0;
  Number y = 0;
};

struct FrameState {
  Number background_colour = 0;
  std::string key_input;
  Number input_poll_counter = 0;
  Number enemy_step_timer = 0;
  std::string input_dummy;
  Number smiley_colour = 0;
};

struct SoundHandles {
  SoundHandle fuse_sound = 0;
  SoundHandle house_music = 0;
};

constexpr int kEnemySlots = 8;
constexpr int kStars = 8;
constexpr int kNapalmSlots = 4;
constexpr int kCoins = 2;

// Indexes of PersonFigure's three copies.
constexpr int kGuard1 = 0;
constexpr int kGuard2 = 1;
constexpr int kTeller = 2;

struct GameState {
  Hero hero;
  WorldPosition world;
  Inventory inventory;
  std::array<EnemySlot, kEnemySlots> enemies;
  std::array<HeartDrop, kEnemySlots> heart_drops;
  std::array<Coin, kCoins> coins;
  Number coin_value_roll = 0;  // shared by both coins' pick-ups
  std::array<Star, kStars> stars;
  Badge badge;
  Treasures treasures;
  DayClock clock;
  Balloon balloon;
  BuildingState building;
  ShopOffer shop;
  Bomb bomb;
  Sword sword;
  NapalmLauncher napalm_launcher;
  std::array<NapalmSlot, kNapalmSlots> napalm;
  Boomerang boomerang;
  FlashKill flash_kill;
  TurnEffect turn;
  BeastForm beast;
  StatusLine status;
  EnemyDrawCursor draw_cursor;
  std::array<PersonFigure, 3> figures;
  FrameState frame;
  SoundHandles sounds;
};

}  // namespace game

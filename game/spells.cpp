#include "game/spells.h"

namespace game {

namespace {

constexpr Number kFlashFrames = 12;
constexpr Number kDarknessEndFrame = 10;
constexpr Number kBeastFrames = 36000;

constexpr Number kGreen = 2;
constexpr Number kWhite = 15;
constexpr Number kBlack = 0;

// Between the first and the tenth frame the timer's value picks the flash
// colour; the first frame and the last two stay green.
bool between_first_and_tenth(Number timer) {
  return timer > 0 && timer < 10;
}

// Enemies step one pixel away from the hero on each axis where they differ,
// whether their slot is alive or not.
void flee_from_hero(GameState& s) {
  const Hero& hero = s.hero;
  for (EnemySlot& enemy : s.enemies) {
    if (hero.x < enemy.x) enemy.x = enemy.x + 1;
    if (hero.x > enemy.x) enemy.x = enemy.x - 1;
    if (hero.y < enemy.y) enemy.y = enemy.y + 1;
    if (hero.y > enemy.y) enemy.y = enemy.y - 1;
  }
}

// The first turn frames of a run darken the ground; the count survives the
// end of a turn, so the darkness is shown once per run in all.
void advance_darkness(GameState& s, Runtime& rt) {
  TurnEffect& turn = s.turn;
  if (turn.dark_flash_done == 0) turn.dark_flash_timer = turn.dark_flash_timer + 1;
  s.frame.background_colour = between_first_and_tenth(turn.dark_flash_timer) ? kBlack : kGreen;
  if (turn.dark_flash_timer == kDarknessEndFrame) {
    turn.dark_flash_done = 1;
    turn.dark_flash_timer = 0;
    rt.sound_play_file("dark.ogg");
  }
}

}  // namespace

void flash_kill_update(GameState& s, Runtime& rt) {
  FlashKill& flash = s.flash_kill;
  // A request made with the last stored charge waits until charges are added.
  if (flash.active != 1 || s.inventory.flash_kill_charges <= 0) return;
  s.frame.background_colour = between_first_and_tenth(flash.timer) ? kWhite : kGreen;
  flash.timer = flash.timer + 1;
  for (EnemySlot& enemy : s.enemies) enemy.alive = 0;
  if (flash.timer == kFlashFrames) {
    rt.sound_play_file("flash.ogg");
    flash.active = 0;
    flash.timer = 0;
  }
}

void turn_flee(GameState& s, Runtime& rt) {
  // Without charges the enemies stand as statues and the chase's step timer
  // keeps counting.
  if (s.inventory.turn_charges <= 0) return;
  advance_darkness(s, rt);
  s.frame.enemy_step_timer = 0;
  flee_from_hero(s);
}

void beast_update(GameState& s, Runtime&) {
  BeastForm& beast = s.beast;
  if (beast.active != 1) return;
  beast.timer = beast.timer + 1;
  if (beast.timer >= kBeastFrames) {
    beast.active = 0;
    beast.timer = 0;
  }
}

}  // namespace game

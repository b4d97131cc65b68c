#include "game/bomb.h"

#include "game/box.h"

namespace game {

namespace {

constexpr Number kDetonationFrame = 350;
constexpr Number kLastExplosionFrame = 360;
constexpr double kBlastReach = 40;  // half the side of the damage square
constexpr Number kBlastDamage = 4;
constexpr Number kRingColour = 4;

// The bomb sprite as lines from its position; later lines paint over
// earlier ones (the fuse's base ends white).
struct SpriteLine {
  int x1, y1, x2, y2;
  int colour;
};
constexpr SpriteLine kBombSprite[] = {
    {0, 1, 0, 2, 8},   // left edge
    {3, 1, 3, 2, 8},   // right edge
    {1, 0, 1, 3, 8},   // body
    {2, 0, 2, 3, 8},   // body
    {2, 0, 2, -4, 15}  // the fuse
};
constexpr int kSparkX = 2, kSparkY = -4, kSparkColour = 4;

// A request (re)places the one bomb at the hero's feet and restarts the fuse
// sound; the timer runs on from where it was.
void place_requested_bomb(GameState& s, Runtime& rt) {
  Bomb& bomb = s.bomb;
  if (bomb.request != 1) return;
  bomb.x = s.hero.x;
  bomb.y = s.hero.y;
  bomb.request = 0;
  bomb.visible = 1;
  bomb.fuse_lit = 1;
  rt.sound_play(s.sounds.fuse_sound);
}

void draw_bomb(const Bomb& bomb, Runtime& rt) {
  for (const SpriteLine& line : kBombSprite) {
    rt.draw_line(bomb.x + line.x1, bomb.y + line.y1, bomb.x + line.x2, bomb.y + line.y2,
                 line.colour);
  }
  rt.pset_pixel(bomb.x + kSparkX, bomb.y + kSparkY, kSparkColour);
}

void detonate(GameState& s, Runtime& rt) {
  rt.sound_stop(s.sounds.fuse_sound);
  rt.sound_play_file("exp.ogg");
  s.bomb.exploding = 1;
  s.bomb.visible = 0;
}

Box blast_square(const Bomb& bomb) {
  return {.left = bomb.x - kBlastReach,
          .top = bomb.y - kBlastReach,
          .right = bomb.x + kBlastReach,
          .bottom = bomb.y + kBlastReach};
}

// The hero is hurt once per explosion; false when that takes his last health.
bool blast_hero(GameState& s) {
  Bomb& bomb = s.bomb;
  if (bomb.hurt_hero != 0 || !blast_square(bomb).holds_inclusive(s.hero.x, s.hero.y)) return true;
  s.hero.health = s.hero.health - kBlastDamage;
  bomb.hurt_hero = 1;
  return s.hero.health > 0;
}

// Each slot not yet struck (by this explosion or the sword) loses hit points
// once; alive is not tested, so empty slots take the damage too.
void blast_enemies(GameState& s) {
  const Box square = blast_square(s.bomb);
  for (EnemySlot& enemy : s.enemies) {
    if (enemy.struck != 0 || !square.holds_inclusive(enemy.x, enemy.y)) continue;
    enemy.hp = enemy.hp - kBlastDamage;
    enemy.struck = 1;
    if (enemy.hp <= 0) enemy.alive = 0;
  }
}

void end_explosion(GameState& s) {
  Bomb& bomb = s.bomb;
  bomb.exploding = 0;
  bomb.fuse_lit = 0;
  bomb.timer = 0;
  for (EnemySlot& enemy : s.enemies) enemy.struck = 0;
  bomb.hurt_hero = 0;
}

}  // namespace

Next bomb_update(GameState& s, Runtime& rt) {
  Bomb& bomb = s.bomb;
  // With no stock left the bomb freezes: nothing is placed, drawn or timed.
  if (s.inventory.bomb_count <= 0) return Next::go_on;
  place_requested_bomb(s, rt);
  if (bomb.visible == 1) draw_bomb(bomb, rt);
  if (bomb.fuse_lit == 1) bomb.timer = bomb.timer + 1;
  if (bomb.timer == kDetonationFrame) detonate(s, rt);
  if (bomb.exploding == 1) {
    rt.draw_circle(bomb.x, bomb.y, kBlastReach, kRingColour);
    if (!blast_hero(s)) return Next::game_over;
    blast_enemies(s);
  }
  if (bomb.timer == kLastExplosionFrame) end_explosion(s);
  return Next::go_on;
}

}  // namespace game

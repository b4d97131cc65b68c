#include "game/enemies.h"

#include "game/enemy_kinds.h"

namespace game {

namespace {

bool empty(const EnemySlot& e) {
  return e.alive == 0;
}

// Each death is paid by the kind the enemy died with, one frame later. The
// enemies swept away by a screen change pay nothing.
void kill_rewards(GameState& s) {
  if (s.world.screen_changed != 0) return;
  for (const EnemySlot& e : s.enemies) {
    if (!empty(e)) continue;
    if (const EnemyKind* kind = find_enemy_kind(e.kind)) s.hero.exp += kind->kill_reward;
  }
}

void kind_roll(GameState& s, Runtime& rt) {
  for (EnemySlot& e : s.enemies) {
    if (!empty(e)) continue;
    e.kind = random_below(rt, static_cast<int>(kEnemyKinds.size()));
    e.contact = 0;
  }
}

// Keyed on the arming, not on life: an enemy that entered while the contact
// pass did not run (the balloon ride) carries its drop along with it.
void heart_drop_placement(GameState& s) {
  for (int k = 0; k < kEnemySlots; ++k) {
    const EnemySlot& e = s.enemies[k];
    if (e.contact != 0 || s.world.screen_changed == 1) continue;
    s.heart_drops[k].x = e.x;
    s.heart_drops[k].y = e.y;
  }
}

void give_stats(GameState& s, EnemyStats EnemyKind::*column) {
  for (EnemySlot& e : s.enemies) {
    if (!empty(e)) continue;
    const EnemyKind* kind = find_enemy_kind(e.kind);
    if (kind == nullptr) continue;
    e.damage = (kind->*column).damage;
    e.hp = (kind->*column).hp;
  }
}

void enemy_stats(GameState& s) {
  if (s.beast.active == 0) give_stats(s, &EnemyKind::normal);
  if (s.beast.active == 1) give_stats(s, &EnemyKind::beast);
}

// Where an enemy entering by each edge is put: just outside the page, at a
// random point along the edge, facing into the page.
struct SpawnEdge {
  bool fixed_is_x;
  Number fixed;
  int random_range;
  Number facing;
};

constexpr std::array<SpawnEdge, 4> kSpawnEdges{{
    {true, -12, 200, 3},   // left
    {false, -12, 300, 2},  // top
    {true, 325, 200, 0},   // right
    {false, 225, 300, 1},  // bottom
}};

void place_at_edge(EnemySlot& e, const SpawnEdge& edge, Runtime& rt) {
  if (edge.fixed_is_x) {
    e.x = edge.fixed;
    e.y = random_below(rt, edge.random_range);
  } else {
    e.y = edge.fixed;
    e.x = random_below(rt, edge.random_range);
  }
  e.facing = edge.facing;
  e.alive = 1;
}

void draw_sprite(const EnemyDrawCursor& cursor, Runtime& rt) {
  const EnemyKind* kind = find_enemy_kind(cursor.kind);
  if (kind == nullptr) return;
  const EnemySprite* look = kind->sprites.for_facing(cursor.facing);
  if (look == nullptr) return;
  for (int i = 0; i < look->segment_count; ++i) {
    const SpriteSegment& seg = look->segments[i];
    rt.draw_line(cursor.x + seg.dx1, cursor.y + seg.dy1, cursor.x + seg.dx2, cursor.y + seg.dy2,
                 static_cast<Number>(kind->colour));
  }
}

// One pixel toward the hero on each axis where they differ; each test sees
// the value the previous one left.
void step_toward(EnemySlot& e, const Hero& hero) {
  if (hero.x > e.x) e.x = e.x + 1;
  if (hero.x < e.x) e.x = e.x - 1;
  if (hero.y > e.y) e.y = e.y + 1;
  if (hero.y < e.y) e.y = e.y - 1;
}

bool hurts_hero(const EnemySlot& e, const Hero& hero) {
  return e.has_hit == 0 && e.contact == 1 && hero.x == e.x && hero.y == e.y;
}

}  // namespace

void enemy_update(GameState& s, Runtime& rt) {
  kill_rewards(s);
  kind_roll(s, rt);
  heart_drop_placement(s);
  s.world.screen_changed = 0;
  enemy_stats(s);
}

// All side rolls come before all coordinate rolls: the order of draws decides
// every later roll of a run.
void enemy_respawn(GameState& s, Runtime& rt) {
  for (EnemySlot& e : s.enemies) {
    if (!empty(e)) continue;
    e.spawn_side = random_below(rt, 4);
    e.contact = 0;
    e.has_hit = 0;
  }
  for (EnemySlot& e : s.enemies) {
    for (int side = 0; side < static_cast<int>(kSpawnEdges.size()); ++side) {
      if (empty(e) && e.spawn_side == static_cast<Number>(side)) {
        place_at_edge(e, kSpawnEdges[side], rt);
      }
    }
  }
}

void enemy_draw_loop(GameState& s, Runtime& rt) {
  EnemyDrawCursor& cursor = s.draw_cursor;
  do {
    cursor.slot = cursor.slot + 1;
    for (int k = 0; k < kEnemySlots; ++k) {
      if (cursor.slot != static_cast<Number>(k + 1)) continue;
      const EnemySlot& e = s.enemies[k];
      cursor.kind = e.kind;
      cursor.facing = e.facing;
      cursor.x = e.x;
      cursor.y = e.y;
    }
    draw_sprite(cursor, rt);
  } while (cursor.slot < kEnemySlots);
  cursor.slot = 0;
}

bool enemy_chase(GameState& s, Runtime&) {
  s.frame.enemy_step_timer = s.frame.enemy_step_timer + 1;
  if (s.turn.active == 1) return true;
  if (s.frame.enemy_step_timer == 14) {
    s.frame.enemy_step_timer = 0;
    for (EnemySlot& e : s.enemies) step_toward(e, s.hero);
  }
  return false;
}

Next contact_damage(GameState& s, Runtime& rt) {
  if (s.building.inside_building == 1 || s.balloon.riding == 1) return Next::go_on;
  for (EnemySlot& e : s.enemies) {
    if (!hurts_hero(e, s.hero)) continue;
    rt.sound_play_file("hit.ogg");
    s.hero.health = s.hero.health - e.damage;
    if (s.hero.health <= 0) return Next::game_over;
    e.has_hit = 1;
  }
  // Armed from the end of the frame it entered: a fresh enemy cannot hurt on
  // its first frame.
  for (EnemySlot& e : s.enemies) {
    if (e.alive == 1) e.contact = 1;
  }
  return Next::go_on;
}

}  // namespace game

// The five enemy kinds: what a kill pays, what a contact costs and how many
// blows an enemy takes, in the hero's normal and beast forms, and how each
// kind looks. Constant data shared by every section that deals with enemies.
#pragma once

#include <array>
#include <initializer_list>

#include "game/state.h"

namespace game {

// One horizontal or vertical segment of a sprite, from (dx1, dy1) to
// (dx2, dy2) as offsets from the enemy's position; both ends are drawn. The
// sprites below write one segment a row: {dx1, dy1, dx2, dy2}.
struct SpriteSegment {
  int dx1, dy1, dx2, dy2;
};

// A sprite's segments in drawing order, as sprite() below lists them.
struct EnemySprite {
  int segment_count = 0;
  std::array<SpriteSegment, 7> segments{};
};

// The sprite of the segments listed, counted while compiling; a list longer
// than a sprite holds does not build.
consteval EnemySprite sprite(std::initializer_list<SpriteSegment> segments) {
  EnemySprite made;
  if (segments.size() > made.segments.size()) throw "too many segments for a sprite";
  for (const SpriteSegment& segment : segments) made.segments[made.segment_count++] = segment;
  return made;
}

// An enemy's look in each facing: the prongs point that way.
struct EnemySprites {
  EnemySprite left;   // EnemySlot.facing 0
  EnemySprite up;     // 1
  EnemySprite down;   // 2
  EnemySprite right;  // 3

  // The sprite an EnemySlot.facing names, or nullptr for a value that names
  // none.
  constexpr const EnemySprite* for_facing(Number facing) const {
    const std::array<const EnemySprite*, 4> by_facing{&left, &up, &down, &right};
    for (int f = 0; f < static_cast<int>(by_facing.size()); ++f) {
      if (facing == static_cast<Number>(f)) return by_facing[f];
    }
    return nullptr;
  }
};

// What an enemy is given when it enters, by the hero's form at that moment;
// it keeps these for its whole life.
struct EnemyStats {
  Number damage;  // health taken by its one contact
  Number hp;
};

struct EnemyKind {
  Number kill_reward;  // experience, the same in either form
  EnemyStats normal;
  EnemyStats beast;
  int colour;
  EnemySprites sprites;
};

namespace sprite_data {

// Kind 4 looks the same whichever way it faces.
inline constexpr EnemySprite kFourStubs = sprite({
    {0, 1, 0, 2},
    {4, 1, 4, 2},
    {2, 2, 2, 1},
    {3, 2, 3, 1},
});

}  // namespace sprite_data

// In the order of EnemySlot.kind, from 0.
inline constexpr auto kEnemyKinds = std::to_array<EnemyKind>({
    // kind 0
    {.kill_reward = 3,
     .normal = {.damage = 9, .hp = 4},
     .beast = {.damage = 5, .hp = 2},
     .colour = 4,
     .sprites = {.left = sprite({{0, 1, 0, 5},
                                 {4, 1, 4, 5},
                                 {2, 2, 2, 4},
                                 {3, 2, 3, 4},
                                 {0, 2, -3, 2},
                                 {0, 4, -3, 4}}),
                 .up = sprite({{1, 0, 5, 0},
                               {1, 4, 5, 4},
                               {2, 2, 4, 2},
                               {2, 3, 4, 3},
                               {2, 0, 2, -3},
                               {4, 0, 4, -3}}),
                 .down = sprite({{1, 0, 5, 0},
                                 {1, 4, 5, 4},
                                 {2, 2, 4, 2},
                                 {2, 3, 4, 3},
                                 {2, 4, 2, 7},
                                 {4, 4, 4, 7}}),
                 .right = sprite({{0, 1, 0, 5},
                                  {4, 1, 4, 5},
                                  {2, 2, 2, 4},
                                  {3, 2, 3, 4},
                                  {4, 2, 7, 2},
                                  {4, 4, 7, 4}})}},
    // kind 1
    {.kill_reward = 1,
     .normal = {.damage = 5, .hp = 2},
     .beast = {.damage = 2, .hp = 1},
     .colour = 6,
     .sprites = {.left = sprite({{0, 1, 0, 5},
                                 {4, 1, 4, 5},
                                 {2, 2, 2, 4},
                                 {3, 2, 3, 4},
                                 {0, 2, -3, 2},
                                 {0, 4, -3, 4},
                                 {-1, 3, 0, 3}}),
                 .up = sprite({{1, 0, 5, 0},
                               {1, 4, 5, 4},
                               {2, 2, 4, 2},
                               {2, 3, 4, 3},
                               {2, 0, 2, -3},
                               {4, 0, 4, -3},
                               {3, -1, 3, 0}}),
                 .down = sprite({{1, 0, 5, 0},
                                 {1, 4, 5, 4},
                                 {2, 2, 4, 2},
                                 {2, 3, 4, 3},
                                 {2, 4, 2, 7},
                                 {4, 4, 4, 7},
                                 {3, 5, 3, 4}}),
                 .right = sprite({{0, 1, 0, 5},
                                  {4, 1, 4, 5},
                                  {2, 2, 2, 4},
                                  {3, 2, 3, 4},
                                  {4, 2, 7, 2},
                                  {4, 4, 7, 4},
                                  {5, 3, 4, 3}})}},
    // kind 2
    {.kill_reward = 2,
     .normal = {.damage = 7, .hp = 3},
     .beast = {.damage = 4, .hp = 1},
     .colour = 0,
     .sprites = {.left = sprite({{0, 1, 0, 5},
                                 {4, 1, 4, 5},
                                 {2, 2, 2, 4},
                                 {3, 2, 3, 4},
                                 {0, 2, -5, 2},
                                 {0, 4, -5, 4}}),
                 .up = sprite({{1, 0, 5, 0},
                               {1, 4, 5, 4},
                               {2, 2, 4, 2},
                               {2, 3, 4, 3},
                               {2, 0, 2, -5},
                               {4, 0, 4, -5}}),
                 .down = sprite({{1, 0, 5, 0},
                                 {1, 4, 5, 4},
                                 {2, 2, 4, 2},
                                 {2, 3, 4, 3},
                                 {2, 4, 2, 9},
                                 {4, 4, 4, 9}}),
                 .right = sprite({{0, 1, 0, 5},
                                  {4, 1, 4, 5},
                                  {2, 2, 2, 4},
                                  {3, 2, 3, 4},
                                  {4, 2, 9, 2},
                                  {4, 4, 9, 4}})}},
    // kind 3
    {.kill_reward = 2,
     .normal = {.damage = 6, .hp = 2},
     .beast = {.damage = 3, .hp = 1},
     .colour = 10,
     .sprites = {.left = sprite({{0, 1, 0, 4},
                                 {4, 1, 4, 4},
                                 {2, 2, 2, 3},
                                 {3, 2, 3, 3},
                                 {0, 1, -5, 1},
                                 {0, 4, -5, 4}}),
                 .up = sprite({{1, 0, 4, 0},
                               {1, 4, 4, 4},
                               {2, 2, 3, 2},
                               {2, 3, 3, 3},
                               {1, 0, 1, -5},
                               {4, 0, 4, -5}}),
                 .down = sprite({{1, 0, 4, 0},
                                 {1, 4, 4, 4},
                                 {2, 2, 3, 2},
                                 {2, 3, 3, 3},
                                 {1, 4, 1, 9},
                                 {4, 4, 4, 9}}),
                 .right = sprite({{0, 1, 0, 4},
                                  {4, 1, 4, 4},
                                  {2, 2, 2, 3},
                                  {3, 2, 3, 3},
                                  {4, 1, 9, 1},
                                  {4, 4, 9, 4}})}},
    // kind 4
    {.kill_reward = 4,
     .normal = {.damage = 12, .hp = 5},
     .beast = {.damage = 7, .hp = 2},
     .colour = 15,
     .sprites = {.left = sprite_data::kFourStubs,
                 .up = sprite_data::kFourStubs,
                 .down = sprite_data::kFourStubs,
                 .right = sprite_data::kFourStubs}},
});

// The kind an EnemySlot.kind names, or nullptr for a value that names none
// (the game never produces one; a corrupt value then pays, costs and draws
// nothing instead of reading past the table).
constexpr const EnemyKind* find_enemy_kind(Number kind) {
  for (int k = 0; k < static_cast<int>(kEnemyKinds.size()); ++k) {
    if (kind == static_cast<Number>(k)) return &kEnemyKinds[k];
  }
  return nullptr;
}

}  // namespace game

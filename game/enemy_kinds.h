// The five enemy kinds: what a kill pays, what a contact costs and how many
// blows an enemy takes, in the hero's normal and beast forms, and how each
// kind looks. Constant data shared by every section that deals with enemies.
#pragma once

#include <array>
#include <initializer_list>

#include "game/state.h"

namespace game {

// One horizontal or vertical segment of a sprite, as offsets from the
// enemy's position; both ends are drawn.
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
inline constexpr EnemySprite kFourStubs = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 2},
                                                  {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 2},
                                                  {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 1},
                                                  {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 1}});

}  // namespace sprite_data

// In the order of EnemySlot.kind, from 0.
inline constexpr auto kEnemyKinds = std::to_array<EnemyKind>({
    // kind 0
    {.kill_reward = 3,
     .normal = {.damage = 9, .hp = 4},
     .beast = {.damage = 5, .hp = 2},
     .colour = 4,
     .sprites = {.left = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 5},
                                 {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 5},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 4},
                                 {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 4},
                                 {.dx1 = 0, .dy1 = 2, .dx2 = -3, .dy2 = 2},
                                 {.dx1 = 0, .dy1 = 4, .dx2 = -3, .dy2 = 4}}),
                 .up = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 5, .dy2 = 0},
                               {.dx1 = 1, .dy1 = 4, .dx2 = 5, .dy2 = 4},
                               {.dx1 = 2, .dy1 = 2, .dx2 = 4, .dy2 = 2},
                               {.dx1 = 2, .dy1 = 3, .dx2 = 4, .dy2 = 3},
                               {.dx1 = 2, .dy1 = 0, .dx2 = 2, .dy2 = -3},
                               {.dx1 = 4, .dy1 = 0, .dx2 = 4, .dy2 = -3}}),
                 .down = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 5, .dy2 = 0},
                                 {.dx1 = 1, .dy1 = 4, .dx2 = 5, .dy2 = 4},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 4, .dy2 = 2},
                                 {.dx1 = 2, .dy1 = 3, .dx2 = 4, .dy2 = 3},
                                 {.dx1 = 2, .dy1 = 4, .dx2 = 2, .dy2 = 7},
                                 {.dx1 = 4, .dy1 = 4, .dx2 = 4, .dy2 = 7}}),
                 .right = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 5},
                                  {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 5},
                                  {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 4},
                                  {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 4},
                                  {.dx1 = 4, .dy1 = 2, .dx2 = 7, .dy2 = 2},
                                  {.dx1 = 4, .dy1 = 4, .dx2 = 7, .dy2 = 4}})}},
    // kind 1
    {.kill_reward = 1,
     .normal = {.damage = 5, .hp = 2},
     .beast = {.damage = 2, .hp = 1},
     .colour = 6,
     .sprites = {.left = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 5},
                                 {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 5},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 4},
                                 {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 4},
                                 {.dx1 = 0, .dy1 = 2, .dx2 = -3, .dy2 = 2},
                                 {.dx1 = 0, .dy1 = 4, .dx2 = -3, .dy2 = 4},
                                 {.dx1 = -1, .dy1 = 3, .dx2 = 0, .dy2 = 3}}),
                 .up = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 5, .dy2 = 0},
                               {.dx1 = 1, .dy1 = 4, .dx2 = 5, .dy2 = 4},
                               {.dx1 = 2, .dy1 = 2, .dx2 = 4, .dy2 = 2},
                               {.dx1 = 2, .dy1 = 3, .dx2 = 4, .dy2 = 3},
                               {.dx1 = 2, .dy1 = 0, .dx2 = 2, .dy2 = -3},
                               {.dx1 = 4, .dy1 = 0, .dx2 = 4, .dy2 = -3},
                               {.dx1 = 3, .dy1 = -1, .dx2 = 3, .dy2 = 0}}),
                 .down = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 5, .dy2 = 0},
                                 {.dx1 = 1, .dy1 = 4, .dx2 = 5, .dy2 = 4},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 4, .dy2 = 2},
                                 {.dx1 = 2, .dy1 = 3, .dx2 = 4, .dy2 = 3},
                                 {.dx1 = 2, .dy1 = 4, .dx2 = 2, .dy2 = 7},
                                 {.dx1 = 4, .dy1 = 4, .dx2 = 4, .dy2 = 7},
                                 {.dx1 = 3, .dy1 = 5, .dx2 = 3, .dy2 = 4}}),
                 .right = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 5},
                                  {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 5},
                                  {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 4},
                                  {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 4},
                                  {.dx1 = 4, .dy1 = 2, .dx2 = 7, .dy2 = 2},
                                  {.dx1 = 4, .dy1 = 4, .dx2 = 7, .dy2 = 4},
                                  {.dx1 = 5, .dy1 = 3, .dx2 = 4, .dy2 = 3}})}},
    // kind 2
    {.kill_reward = 2,
     .normal = {.damage = 7, .hp = 3},
     .beast = {.damage = 4, .hp = 1},
     .colour = 0,
     .sprites = {.left = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 5},
                                 {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 5},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 4},
                                 {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 4},
                                 {.dx1 = 0, .dy1 = 2, .dx2 = -5, .dy2 = 2},
                                 {.dx1 = 0, .dy1 = 4, .dx2 = -5, .dy2 = 4}}),
                 .up = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 5, .dy2 = 0},
                               {.dx1 = 1, .dy1 = 4, .dx2 = 5, .dy2 = 4},
                               {.dx1 = 2, .dy1 = 2, .dx2 = 4, .dy2 = 2},
                               {.dx1 = 2, .dy1 = 3, .dx2 = 4, .dy2 = 3},
                               {.dx1 = 2, .dy1 = 0, .dx2 = 2, .dy2 = -5},
                               {.dx1 = 4, .dy1 = 0, .dx2 = 4, .dy2 = -5}}),
                 .down = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 5, .dy2 = 0},
                                 {.dx1 = 1, .dy1 = 4, .dx2 = 5, .dy2 = 4},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 4, .dy2 = 2},
                                 {.dx1 = 2, .dy1 = 3, .dx2 = 4, .dy2 = 3},
                                 {.dx1 = 2, .dy1 = 4, .dx2 = 2, .dy2 = 9},
                                 {.dx1 = 4, .dy1 = 4, .dx2 = 4, .dy2 = 9}}),
                 .right = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 5},
                                  {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 5},
                                  {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 4},
                                  {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 4},
                                  {.dx1 = 4, .dy1 = 2, .dx2 = 9, .dy2 = 2},
                                  {.dx1 = 4, .dy1 = 4, .dx2 = 9, .dy2 = 4}})}},
    // kind 3
    {.kill_reward = 2,
     .normal = {.damage = 6, .hp = 2},
     .beast = {.damage = 3, .hp = 1},
     .colour = 10,
     .sprites = {.left = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 4},
                                 {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 4},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 3},
                                 {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 3},
                                 {.dx1 = 0, .dy1 = 1, .dx2 = -5, .dy2 = 1},
                                 {.dx1 = 0, .dy1 = 4, .dx2 = -5, .dy2 = 4}}),
                 .up = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 4, .dy2 = 0},
                               {.dx1 = 1, .dy1 = 4, .dx2 = 4, .dy2 = 4},
                               {.dx1 = 2, .dy1 = 2, .dx2 = 3, .dy2 = 2},
                               {.dx1 = 2, .dy1 = 3, .dx2 = 3, .dy2 = 3},
                               {.dx1 = 1, .dy1 = 0, .dx2 = 1, .dy2 = -5},
                               {.dx1 = 4, .dy1 = 0, .dx2 = 4, .dy2 = -5}}),
                 .down = sprite({{.dx1 = 1, .dy1 = 0, .dx2 = 4, .dy2 = 0},
                                 {.dx1 = 1, .dy1 = 4, .dx2 = 4, .dy2 = 4},
                                 {.dx1 = 2, .dy1 = 2, .dx2 = 3, .dy2 = 2},
                                 {.dx1 = 2, .dy1 = 3, .dx2 = 3, .dy2 = 3},
                                 {.dx1 = 1, .dy1 = 4, .dx2 = 1, .dy2 = 9},
                                 {.dx1 = 4, .dy1 = 4, .dx2 = 4, .dy2 = 9}}),
                 .right = sprite({{.dx1 = 0, .dy1 = 1, .dx2 = 0, .dy2 = 4},
                                  {.dx1 = 4, .dy1 = 1, .dx2 = 4, .dy2 = 4},
                                  {.dx1 = 2, .dy1 = 2, .dx2 = 2, .dy2 = 3},
                                  {.dx1 = 3, .dy1 = 2, .dx2 = 3, .dy2 = 3},
                                  {.dx1 = 4, .dy1 = 1, .dx2 = 9, .dy2 = 1},
                                  {.dx1 = 4, .dy1 = 4, .dx2 = 9, .dy2 = 4}})}},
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

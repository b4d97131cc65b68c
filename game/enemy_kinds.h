// The five enemy kinds: what a kill pays, what a contact costs and how many
// blows an enemy takes, in the hero's normal and beast forms, and how each
// kind looks. Constant data shared by every section that deals with enemies.
#pragma once

#include <array>

#include "game/state.h"

namespace game {

// One horizontal or vertical segment of a sprite, as offsets from the
// enemy's position; both ends are drawn.
struct SpriteSegment {
  int dx1, dy1, dx2, dy2;
};

struct EnemySprite {
  int segment_count;
  std::array<SpriteSegment, 7> segments;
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
  // By EnemySlot.facing (0 left, 1 up, 2 down, 3 right): the prongs point
  // that way.
  std::array<EnemySprite, 4> sprites;
};

namespace sprite_data {

// Kind 4 looks the same whichever way it faces.
inline constexpr EnemySprite kFourStubs{4,
                                        {{{0, 1, 0, 2}, {4, 1, 4, 2}, {2, 2, 2, 1}, {3, 2, 3, 1}}}};

}  // namespace sprite_data

// clang-format off
inline constexpr std::array<EnemyKind, 5> kEnemyKinds{{
    // kind 0
    {3, {9, 4}, {5, 2}, 4, {{
        {6, {{{0, 1, 0, 5}, {4, 1, 4, 5}, {2, 2, 2, 4}, {3, 2, 3, 4}, {0, 2, -3, 2}, {0, 4, -3, 4}}}},
        {6, {{{1, 0, 5, 0}, {1, 4, 5, 4}, {2, 2, 4, 2}, {2, 3, 4, 3}, {2, 0, 2, -3}, {4, 0, 4, -3}}}},
        {6, {{{1, 0, 5, 0}, {1, 4, 5, 4}, {2, 2, 4, 2}, {2, 3, 4, 3}, {2, 4, 2, 7}, {4, 4, 4, 7}}}},
        {6, {{{0, 1, 0, 5}, {4, 1, 4, 5}, {2, 2, 2, 4}, {3, 2, 3, 4}, {4, 2, 7, 2}, {4, 4, 7, 4}}}},
    }}},
    // kind 1
    {1, {5, 2}, {2, 1}, 6, {{
        {7, {{{0, 1, 0, 5}, {4, 1, 4, 5}, {2, 2, 2, 4}, {3, 2, 3, 4}, {0, 2, -3, 2}, {0, 4, -3, 4}, {-1, 3, 0, 3}}}},
        {7, {{{1, 0, 5, 0}, {1, 4, 5, 4}, {2, 2, 4, 2}, {2, 3, 4, 3}, {2, 0, 2, -3}, {4, 0, 4, -3}, {3, -1, 3, 0}}}},
        {7, {{{1, 0, 5, 0}, {1, 4, 5, 4}, {2, 2, 4, 2}, {2, 3, 4, 3}, {2, 4, 2, 7}, {4, 4, 4, 7}, {3, 5, 3, 4}}}},
        {7, {{{0, 1, 0, 5}, {4, 1, 4, 5}, {2, 2, 2, 4}, {3, 2, 3, 4}, {4, 2, 7, 2}, {4, 4, 7, 4}, {5, 3, 4, 3}}}},
    }}},
    // kind 2
    {2, {7, 3}, {4, 1}, 0, {{
        {6, {{{0, 1, 0, 5}, {4, 1, 4, 5}, {2, 2, 2, 4}, {3, 2, 3, 4}, {0, 2, -5, 2}, {0, 4, -5, 4}}}},
        {6, {{{1, 0, 5, 0}, {1, 4, 5, 4}, {2, 2, 4, 2}, {2, 3, 4, 3}, {2, 0, 2, -5}, {4, 0, 4, -5}}}},
        {6, {{{1, 0, 5, 0}, {1, 4, 5, 4}, {2, 2, 4, 2}, {2, 3, 4, 3}, {2, 4, 2, 9}, {4, 4, 4, 9}}}},
        {6, {{{0, 1, 0, 5}, {4, 1, 4, 5}, {2, 2, 2, 4}, {3, 2, 3, 4}, {4, 2, 9, 2}, {4, 4, 9, 4}}}},
    }}},
    // kind 3
    {2, {6, 2}, {3, 1}, 10, {{
        {6, {{{0, 1, 0, 4}, {4, 1, 4, 4}, {2, 2, 2, 3}, {3, 2, 3, 3}, {0, 1, -5, 1}, {0, 4, -5, 4}}}},
        {6, {{{1, 0, 4, 0}, {1, 4, 4, 4}, {2, 2, 3, 2}, {2, 3, 3, 3}, {1, 0, 1, -5}, {4, 0, 4, -5}}}},
        {6, {{{1, 0, 4, 0}, {1, 4, 4, 4}, {2, 2, 3, 2}, {2, 3, 3, 3}, {1, 4, 1, 9}, {4, 4, 4, 9}}}},
        {6, {{{0, 1, 0, 4}, {4, 1, 4, 4}, {2, 2, 2, 3}, {3, 2, 3, 3}, {4, 1, 9, 1}, {4, 4, 9, 4}}}},
    }}},
    // kind 4
    {4, {12, 5}, {7, 2}, 15, {{
        sprite_data::kFourStubs, sprite_data::kFourStubs, sprite_data::kFourStubs,
        sprite_data::kFourStubs,
    }}},
}};
// clang-format on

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

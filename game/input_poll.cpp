#include "game/input_poll.h"

#include <array>

namespace game {

namespace {

constexpr int kPassesPerFrame = 8000;

struct Offset {
  Number dx;
  Number dy;
};

// Where a weapon starts relative to the hero, by his facing 1 left, 2 up,
// 3 down, 4 right (element facing - 1).
using ByFacing = std::array<Offset, 4>;
constexpr ByFacing kNapalmLanding = {{{-6, 0}, {0, -6}, {0, 6}, {6, 0}}};
constexpr ByFacing kSwordBase = {{{0, 2}, {2, 0}, {2, 4}, {4, 2}}};
constexpr ByFacing kBoomerangStart = {{{0, 0}, {0, 0}, {0, 4}, {4, 0}}};

// Sets (x, y) to the hero's position plus the offset of his facing. Any
// other facing (0 after a load) leaves the point as it was.
void place_by_facing(const Hero& hero, const ByFacing& offsets, Number& x, Number& y) {
  for (int facing = 1; facing <= 4; ++facing) {
    if (hero.facing == static_cast<Number>(facing)) {
      const Offset& offset = offsets[facing - 1];
      x = hero.x + offset.dx;
      y = hero.y + offset.dy;
      return;
    }
  }
}

void walk(GameState& s, Number facing, Number dx, Number dy) {
  s.hero.facing = facing;
  s.hero.x = s.hero.x + dx;
  s.hero.y = s.hero.y + dy;
  if (s.balloon.riding == 1) {
    s.balloon.x = s.balloon.x + dx;
    s.balloon.y = s.balloon.y + dy;
  }
}

// A spending key accepts any stock that is not 0, the last unit too.
void spend_for(Number& stock, Number& active) {
  if (stock != 0) {
    active = 1;
    stock = stock - 1;
  }
}

void leave_balloon(GameState& s) {
  s.balloon.riding = 0;
  s.hero.x = s.hero.x + 18;
}

void launch_napalm(GameState& s) {
  if (s.inventory.napalm_drops == 0) return;
  s.napalm_launcher.request = 1;
  s.inventory.napalm_drops = s.inventory.napalm_drops - 1;
  place_by_facing(s.hero, kNapalmLanding, s.napalm_launcher.launch_x, s.napalm_launcher.launch_y);
}

void thrust_sword(GameState& s) {
  s.sword.active = 1;
  place_by_facing(s.hero, kSwordBase, s.sword.x, s.sword.y);
}

void throw_boomerang(GameState& s) {
  if (s.inventory.has_boomerang != 1) return;
  s.boomerang.active = 1;
  place_by_facing(s.hero, kBoomerangStart, s.boomerang.x, s.boomerang.y);
}

void drop_bomb(GameState& s) {
  if (s.inventory.bomb_count == 0) return;
  s.inventory.bomb_count = s.inventory.bomb_count - 1;
  s.bomb.request = 1;
}

enum class KeyResult { counted, open_map };

// Every key of play is one lower-case letter; anything else does nothing.
KeyResult apply_key(GameState& s, const std::string& key) {
  if (key.size() != 1) return KeyResult::counted;
  switch (key[0]) {
    case 'a':
      walk(s, 1, -1, 0);
      break;
    case 'd':
      walk(s, 4, 1, 0);
      break;
    case 'w':
      walk(s, 2, 0, -1);
      break;
    case 'x':
      walk(s, 3, 0, 1);
      break;
    case 'f':
      return KeyResult::open_map;
    case 'c':
      spend_for(s.inventory.flash_kill_charges, s.flash_kill.active);
      break;
    case 'v':
      spend_for(s.inventory.turn_charges, s.turn.active);
      break;
    case 'r':
      spend_for(s.inventory.beast_charges, s.beast.active);
      break;
    case 'j':
      leave_balloon(s);
      break;
    case 'l':
      launch_napalm(s);
      break;
    case 's':
      thrust_sword(s);
      break;
    case 'k':
      throw_boomerang(s);
      break;
    case 'e':
      drop_bomb(s);
      break;
    default:
      break;
  }
  return KeyResult::counted;
}

}  // namespace

Next input_poll(GameState& s, Runtime& rt) {
  // The passes are counted in a local whole number, kept in a register across
  // the key queries and stored back whenever the poll is left. Counting in the
  // state's field puts a load, a float add and a store in a chain on every
  // pass, which made the poll half again as slow.
  int passes = static_cast<int>(s.frame.input_poll_counter);
  for (;;) {
    s.frame.key_input = rt.inkey();
    // The map opens at once; the pass that read "f" is not counted, so the
    // next frame's poll only runs the passes still missing.
    if (apply_key(s, s.frame.key_input) == KeyResult::open_map) {
      s.frame.input_poll_counter = static_cast<Number>(passes);
      return Next::world_map;
    }
    ++passes;
    if (passes == kPassesPerFrame) {
      s.frame.input_poll_counter = 0;
      return Next::frame_loop;
    }
  }
}

}  // namespace game

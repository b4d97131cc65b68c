#include "game/napalm.h"

#include "game/hit_box.h"

namespace game {

namespace {

constexpr Number kFlameFrame = 100;  // a pot starts to burn at this count
constexpr Number kLastFrame = 5200;  // and goes out after burning at this one
// The launcher's counter wraps at this value, costing the launch one frame.
constexpr Number kWaitCount = kNapalmSlots + 1;

constexpr int kPotColour = 0;
constexpr int kFlameColour = 4;

// One vertical line of the pot or the flame, from the pot's position.
struct Column {
  int dx;
  int top;
  int bottom;
};
constexpr Column kPot[] = {{0, 0, 4}, {1, -1, 5}, {2, -1, 5}, {3, 0, 4}};
constexpr Column kFlame[] = {{0, -6, 3}, {1, -7, 3}, {2, -8, 3}, {3, -6, 3}};

// The flame kills every enemy whose position lies in this box: the flame's
// full height and one column more on its right.
constexpr int kKillLeft = 0, kKillTop = -8, kKillRight = 4, kKillBottom = 3;

// A pending launch goes to the pot the counter names; the counter moves on
// only with a launch, so it does not follow pots going out.
void serve_launch(GameState& s) {
  NapalmLauncher& launcher = s.napalm_launcher;
  if (launcher.request != 1) return;
  launcher.slot_counter = launcher.slot_counter + 1;
  for (int k = 1; k <= kNapalmSlots; ++k) {
    if (launcher.slot_counter != k) continue;
    NapalmSlot& pot = s.napalm[k - 1];
    pot.active = 1;
    pot.x = launcher.launch_x;
    pot.y = launcher.launch_y;
    launcher.request = 0;
  }
  if (launcher.slot_counter == kWaitCount) launcher.slot_counter = 0;
}

template <std::size_t N>
void draw_columns(const NapalmSlot& pot, const Column (&columns)[N], int colour, Runtime& rt) {
  for (const Column& column : columns) {
    rt.draw_line(pot.x + column.dx, pot.y + column.top, pot.x + column.dx, pot.y + column.bottom,
                 colour);
  }
}

Box kill_box(const NapalmSlot& pot) {
  return {.left = double(pot.x) + kKillLeft,
          .top = double(pot.y) + kKillTop,
          .right = double(pot.x) + kKillRight,
          .bottom = double(pot.y) + kKillBottom};
}

void update_pot(GameState& s, NapalmSlot& pot, Runtime& rt) {
  if (pot.active != 1) return;
  draw_columns(pot, kPot, kPotColour, rt);
  pot.timer = pot.timer + 1;
  if (pot.timer >= kFlameFrame) {
    draw_columns(pot, kFlame, kFlameColour, rt);
    empty_enemy_slots_in(s, kill_box(pot));
  }
  if (pot.timer >= kLastFrame) {
    pot.timer = 0;
    pot.active = 0;
  }
}

}  // namespace

void napalm_update(GameState& s, Runtime& rt) {
  // A stock of 1 or less holds everything: pending launches wait and placed
  // pots are neither drawn nor counted.
  if (s.inventory.napalm_drops <= 1) return;
  serve_launch(s);
  for (NapalmSlot& pot : s.napalm) update_pot(s, pot, rt);
}

}  // namespace game

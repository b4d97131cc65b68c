#include "game/sword.h"

#include <array>

namespace game {

namespace {

constexpr Number kThrustFrames = 5;
constexpr Number kBladeColour = 15;
// The enemy's box for the sword: 8 x 8 pixels from its position.
constexpr double kBoxFar = 7;

struct BladeDirection {
  int dx, dy;
};

// By Hero.facing 1 left, 2 up, 3 down, 4 right; the tip is 5 pixels from
// the base.
constexpr std::array<BladeDirection, 4> kBladeByFacing{{{-5, 0}, {0, -5}, {0, 5}, {5, 0}}};

const BladeDirection* blade_for(Number facing) {
  for (int f = 1; f <= static_cast<int>(kBladeByFacing.size()); ++f) {
    if (facing == static_cast<Number>(f)) return &kBladeByFacing[f - 1];
  }
  return nullptr;
}

// The base must not lie before the box's first column (row) and the tip not
// beyond its last. A blade pointing toward smaller coordinates thus hits on
// any overlap, one pointing toward larger coordinates only when it lies
// wholly inside the box: the reach is 13 positions one way and 3 the other.
bool blade_reaches(const Sword& sword, const BladeDirection& blade, const EnemySlot& e) {
  const double tip_x = double(sword.x) + blade.dx;
  const double tip_y = double(sword.y) + blade.dy;
  return sword.x >= e.x && tip_x <= double(e.x) + kBoxFar && sword.y >= e.y &&
         tip_y <= double(e.y) + kBoxFar;
}

// One blow: it pays nothing (the kill is paid by the next enemy update) and
// does not ask whether the enemy still lives.
void sword_hit(EnemySlot& e, Runtime& rt) {
  rt.sound_play_file("jab.ogg");
  e.hp = e.hp - 1;
  if (e.hp <= 0) e.alive = 0;
  e.struck = 1;
}

// Clears each tested slot's struck flag, so the bomb's blast may hurt it
// again, and strikes the first slot in reach; the slots after it are neither
// tested nor cleared.
void strike_first_in_reach(GameState& s, const BladeDirection& blade, Runtime& rt) {
  for (EnemySlot& e : s.enemies) {
    e.struck = 0;
    if (blade_reaches(s.sword, blade, e)) {
      sword_hit(e, rt);
      return;
    }
  }
}

}  // namespace

void sword_update(GameState& s, Runtime& rt) {
  Sword& sword = s.sword;
  if (sword.active != 1) return;
  sword.timer = sword.timer + 1;
  const BladeDirection* blade = blade_for(s.hero.facing);
  if (blade != nullptr) {
    rt.draw_line(sword.x, sword.y, sword.x + blade->dx, sword.y + blade->dy, kBladeColour);
  }
  // The last frame of a thrust still strikes.
  if (sword.timer == kThrustFrames) {
    sword.active = 0;
    sword.timer = 0;
    rt.sound_play_file("srdout.ogg");
  }
  if (blade != nullptr) strike_first_in_reach(s, *blade, rt);
}

}  // namespace game

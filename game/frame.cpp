// The frame loop: the frame head, then every section once in its fixed
// order, then the keyboard poll. The order decides which pixels cover which
// and which section sees another's changes, so it is kept exactly.
#include "game/frame.h"

#include "game/balloon.h"
#include "game/bomb.h"
#include "game/boomerang.h"
#include "game/buildings.h"
#include "game/clock.h"
#include "game/coins.h"
#include "game/enemies.h"
#include "game/hero.h"
#include "game/input_poll.h"
#include "game/interiors.h"
#include "game/napalm.h"
#include "game/screens.h"
#include "game/spells.h"
#include "game/status_panel.h"
#include "game/sword.h"
#include "game/treasures.h"

namespace game {

namespace {

// Presents what the previous frame drew, then clears the page to the
// ground colour (which also homes the text cursor for the status panel).
void frame_head(GameState& s, Runtime& rt) {
  rt.set_color(15, static_cast<int>(s.frame.background_colour));
  rt.display_frame();
  rt.screen_clear();
}

bool indoors(const GameState& s) {
  return s.building.inside_building == 1;
}

}  // namespace

Next run_frame(GameState& s, Runtime& rt) {
  frame_head(s, rt);
  status_panel(s, rt);
  hero_sprite(s, rt);
  if (!indoors(s)) {
    enemy_update(s, rt);
    enemy_respawn(s, rt);
    enemy_draw_loop(s, rt);
  }
  if (Next next = bomb_update(s, rt); next != Next::go_on) return next;
  flash_kill_update(s, rt);
  sword_update(s, rt);
  napalm_update(s, rt);
  boomerang_update(s, rt);
  if (enemy_chase(s, rt)) turn_flee(s, rt);
  if (Next next = contact_damage(s, rt); next != Next::go_on) return next;
  coin_update(s, rt);
  coin_pickup_2(s, rt);
  beast_update(s, rt);
  if (Next next = screen_edges(s, rt); next != Next::go_on) return next;
  world_wrap(s, rt);
  heart_drops(s, rt);
  if (Next next = balloon_update(s, rt); next != Next::go_on) return next;
  day_clock(s, rt);
  badge_update(s, rt);
  if (indoors(s)) {
    interior_rooms(s, rt);
    church_treasures_and_save_plant(s, rt);
    if (Next next = indoor_pickups(s, rt); next != Next::go_on) return next;
  }
  building_dispatch(s, rt);
  return input_poll(s, rt);
}

}  // namespace game

/*
 * Refreshes and prints the status panel. derive_status_line first copies the inventory and save
 * flag into the StatusLine fields in GameState, where they persist between calls. The health row
 * is then printed in red or white, and the other rows in white. guard_message is printed but never
 * set here.
 */
#include "game/status_panel.h"

namespace game {

namespace {

constexpr int kWhite = 15;
constexpr int kRed = 4;
constexpr Number kLowHealth = 35;  // at or below, the health row turns red

// The stocks hold one more than they give.
Number shown_stock(Number stock) {
  // A stock of 7 shows 6, and a stock of 0 or less shows 0.
  return stock > 0 ? stock - 1 : 0;
}

// A spell's label shows only while a usable charge is left.
std::string label_if_usable(Number charges, const char* label) {
  // Stocks hold one more than they give, so 2 charges show the label and 1 charge shows nothing.
  return charges > 1 ? label : "";
}

// This must run before printing, because both print helpers read only the fields it fills.
void derive_status_line(GameState& s) {
  StatusLine& line = s.status;
  line.bomb_count_shown = shown_stock(s.inventory.bomb_count);
  line.napalm_drops_shown = shown_stock(s.inventory.napalm_drops);
  line.turn_label = label_if_usable(s.inventory.turn_charges, "(Got Turn)");
  line.flash_kill_label = label_if_usable(s.inventory.flash_kill_charges, "(Got FlashK)");
  line.beast_label = label_if_usable(s.inventory.beast_charges, "(Got BEAST)");
  line.saved_label = s.building.game_saved == 1 ? "Game saved" : "";
  // Once bought, the bible stays; nothing ever clears its label.
  if (s.inventory.has_bible == 1) line.bible_label = "[+]";
}

void print_health_row(const GameState& s, Runtime& rt) {
  rt.print_item("health: (");
  rt.print_item(s.hero.health);
  rt.print_item("/ 300)|bombs: (");
  rt.print_item(s.status.bomb_count_shown);
  rt.print_item("/ 60)");
  rt.print_line_end();
}

void print_other_rows(const GameState& s, Runtime& rt) {
  const StatusLine& line = s.status;
  rt.print_item("napalm:(");
  rt.print_item(line.napalm_drops_shown);
  rt.print_item("/ 180)");
  rt.print_line_end();

  rt.print_item("STARS:");
  rt.print_item(s.hero.stars_found);
  rt.print_item("|exp:");
  rt.print_item(s.hero.exp);
  rt.print_item("|");
  rt.print_item(s.hero.money);
  rt.print_item("$");
  rt.print_line_end();

  rt.print_item("|time:");
  rt.print_item(s.clock.hour);
  rt.print_item(":");
  rt.print_item(s.clock.frames);
  rt.print_line_end();

  rt.print_item(line.bible_label);
  rt.print_item(line.flash_kill_label);
  rt.print_item(line.turn_label);
  rt.print_item(line.beast_label);
  rt.print_line_end();

  rt.print_item(line.saved_label);
  rt.print_item(line.guard_message);
  rt.print_line_end();
}

}  // namespace

void status_panel(GameState& s, Runtime& rt) {
  derive_status_line(s);
  // Health of 35 prints red and 36 prints white. The colour goes back to white right after, so
  // only this row is tinted.
  rt.set_color(s.hero.health <= kLowHealth ? kRed : kWhite);
  print_health_row(s, rt);
  rt.set_color(kWhite);
  print_other_rows(s, rt);
}

}  // namespace game

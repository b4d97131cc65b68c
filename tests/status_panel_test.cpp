/*
 * Checks the status panel by drawing it onto the harness page and reading each text row back by
 * its colour, and checks the shown values and labels that status_panel writes into GameState.
 * check_panel builds a fresh harness for each case, applies the new-game health and then the
 * case's setup, clears the page to ground colour 14 and draws. Only row 1 changes colour: red (4)
 * when health is 35 or below, otherwise white (15). Shown stocks are one less than held, labels
 * need a charge of at least 2, and long rows wrap and push the rows below them down.
 */
#include "game/status_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game_harness.h"
#include "tests/page_reading.h"

namespace {

using game::GameState;

// The six rows' texts and the colour of row 1; the other rows are white.
struct PanelCase {
  const char* name;
  std::function<void(GameState&)> setup;
  // 4 for health 35 or below, including negative values; 15 from 36 up.
  int health_row_colour;
  std::vector<std::string> rows;  // text rows 1 onwards, as far as checked
};

// A new game's values: health 100, nothing in stock, the clock at 0.
void new_game_values(GameState& s) {
  s.hero.health = 100;
}

constexpr int kGround = 14;

void check_panel(const PanelCase& c) {
  SCOPED_TRACE(c.name);
  test::GameHarness g;
  new_game_values(g.s);
  c.setup(g.s);
  // As at the head of a frame: the page cleared to the ground colour.
  g.rt.set_color(15, kGround);
  g.rt.screen_clear();
  game::status_panel(g.s, g.rt);

  const test::Pixels& pixels = g.rt.page().pixels();
  // Only as many rows as the case lists are checked; an empty string expects no text in that
  // colour on the row.
  for (int row = 1; row <= static_cast<int>(c.rows.size()); ++row) {
    const int colour = row == 1 ? c.health_row_colour : 15;
    EXPECT_EQ(test::row_text(pixels, row, colour, kGround), c.rows[row - 1]) << "row " << row;
  }
}

TEST(StatusPanel, ANewGame) {
  check_panel({"new game",
               [](GameState&) {},
               15,
               {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)",
                "STARS: 0 |exp: 0 | 0 $", "|time: 0 : 0", "", "", ""}});
}

TEST(StatusPanel, HealthAndStocks) {
  // Stocks are shown one lower than held: 1 shows 0, 60 shows 59 and 180 shows 179.
  const PanelCase cases[] = {
      {"health 35 is red",
       [](GameState& s) { s.hero.health = 35; },
       4,
       {"health: ( 35 / 300)|bombs: ( 0 / 60)"}},
      {"health 36 is white",
       [](GameState& s) { s.hero.health = 36; },
       15,
       {"health: ( 36 / 300)|bombs: ( 0 / 60)"}},
      {"health below 0",
       [](GameState& s) { s.hero.health = -4; },
       4,
       {"health: (-4 / 300)|bombs: ( 0 / 60)"}},
      {"stock 1 shows 0",
       [](GameState& s) {
         s.inventory.bomb_count = 1;
         s.inventory.napalm_drops = 1;
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)"}},
      {"full stocks",
       [](GameState& s) {
         s.inventory.bomb_count = 60;
         s.inventory.napalm_drops = 180;
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 59 / 60)", "napalm:( 179 / 180)"}},
  };
  for (const PanelCase& c : cases) check_panel(c);
}

TEST(StatusPanel, LabelsNeedAUsableCharge) {
  // A charge of 2 shows the label and a charge of 1 shows none; the bible label [+] follows
  // has_bible.
  const PanelCase cases[] = {
      {"every label",
       [](GameState& s) {
         s.inventory.has_bible = 1;
         s.inventory.flash_kill_charges = 2;
         s.inventory.turn_charges = 5;
         s.inventory.beast_charges = 2;
         s.building.game_saved = 1;
         s.hero.stars_found = 3;
         s.clock.hour = 12;
         s.clock.frames = 599;
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)", "STARS: 3 |exp: 0 | 0 $",
        "|time: 12 : 599", "[+](Got FlashK)(Got Turn)(Got BEAST)", "Game saved"}},
      {"a charge of 1 shows no label",
       [](GameState& s) {
         s.inventory.flash_kill_charges = 1;
         s.inventory.turn_charges = 1;
         s.inventory.beast_charges = 1;
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)", "STARS: 0 |exp: 0 | 0 $",
        "|time: 0 : 0", "", ""}},
  };
  for (const PanelCase& c : cases) check_panel(c);
}

TEST(StatusPanel, LongRowsWrapAndPushTheRestDown) {
  // 10000000 prints as 1E+07 and 12345678 as 1.234568E+07. When both are long, row 3 breaks after
  // its last bar and every row below moves down by one.
  const PanelCase cases[] = {
      {"exponent form",
       [](GameState& s) {
         s.hero.exp = 10000000;
         s.hero.money = 12345678;
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)",
        "STARS: 0 |exp: 1E+07 | 1.234568E+07 $", "|time: 0 : 0"}},
      {"both in exponent form",
       [](GameState& s) {
         s.hero.exp = 12345678;
         s.hero.money = 12345678;
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)",
        "STARS: 0 |exp: 1.234568E+07 |", " 1.234568E+07 $", "|time: 0 : 0", "", ""}},
      {"saved and refused",
       [](GameState& s) {
         s.building.game_saved = 1;
         s.status.guard_message = "Guards: You do not have the book!";
       },
       15,
       {"health: ( 100 / 300)|bombs: ( 0 / 60)", "napalm:( 0 / 180)", "STARS: 0 |exp: 0 | 0 $",
        "|time: 0 : 0", "", "Game saved", "Guards: You do not have the book!", ""}},
  };
  for (const PanelCase& c : cases) check_panel(c);
}

TEST(StatusPanel, DerivesTheShownValuesAndKeepsTheBibleLabel) {
  test::GameHarness g;
  g.s.inventory.bomb_count = 7;
  g.s.inventory.napalm_drops = 0;
  g.s.inventory.has_bible = 1;
  g.s.inventory.turn_charges = 2;
  game::status_panel(g.s, g.rt);
  // 7 bombs are shown as 6, while 0 napalm drops stay 0 rather than going to -1.
  EXPECT_EQ(g.s.status.bomb_count_shown, 6);
  EXPECT_EQ(g.s.status.napalm_drops_shown, 0);
  EXPECT_EQ(g.s.status.bible_label, "[+]");
  EXPECT_EQ(g.s.status.turn_label, "(Got Turn)");
  EXPECT_EQ(g.s.status.flash_kill_label, "");

  g.s.inventory.has_bible = 0;
  g.s.inventory.turn_charges = 1;
  game::status_panel(g.s, g.rt);
  // The bible label stays "[+]" after has_bible is cleared, while the turn label is emptied as
  // soon as the charge drops to 1.
  EXPECT_EQ(g.s.status.bible_label, "[+]");
  EXPECT_EQ(g.s.status.turn_label, "");
}

}  // namespace

/*
 * Drives game::interior_rooms at a hall's counter (interior_kind 2) and checks what each teller
 * does: the screen the hall stands on picks the price list, keys 1 to 4 and 9 buy for money, 5 to
 * 7 teach for experience, and 8 steps the hero out of the counter. AtCounter queues keys through
 * the harness and checks the state they leave; TellerScreen hands them to a host that copies the
 * page at every long pause, so the menu and each message can be read. Every visit ends with 8,
 * since visit asserts the hero steps out and no key is left queued.
 */
#include "game/tellers.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/interiors.h"
#include "tests/game_harness.h"
#include "tests/page_reading.h"

namespace {

using game::Inventory;
using game::Number;

// The hero in a hall, standing in the counter's lowest rows so that "8"
// steps him down and out.
struct AtCounter : testing::Test, test::GameHarness {
  // Starts as a visit to the town hall on screen (50, 25), with the hall's background colour 14
  // and its music handle opened.
  AtCounter() {
    s.sounds.house_music = rt.sound_open("house.ogg");
    s.building.inside_building = 1;
    s.building.interior_kind = 2;
    s.frame.background_colour = 14;
    on_screen(50, 25);
  }
  // The world screen picks the teller and so the price list.
  void on_screen(Number column, Number row) {
    s.world.screen_x = column;
    s.world.screen_y = row;
  }
  // Steps into the counter, presses the keys there, then "8" to leave.
  void visit(const std::string& keys) {
    // (74, 112) lies in the counter's lowest rows, which 8 leaves by stepping 7 down, to 119.
    s.hero.x = 74;
    s.hero.y = 112;
    press(keys + "8");
    game::interior_rooms(s, rt);
    ASSERT_EQ(s.hero.y, 119);
    // Every queued key, the choices and the closing 8, must have been read.
    ASSERT_TRUE(rt.keys().empty());
  }
};

// owned points at the inventory member the key fills, so one table covers bombs, napalm and the
// single items.
struct PurchaseCase {
  Number column;
  Number row;
  char key;
  Number money;
  Number Inventory::*owned;
  Number owned_after;
  Number money_after;
};

std::ostream& operator<<(std::ostream& os, const PurchaseCase& c) {
  return os << "key " << c.key << " with " << c.money << "$ at (" << c.column << "," << c.row
            << ")";
}

class Purchase : public AtCounter, public testing::WithParamInterface<PurchaseCase> {};

// Money equal to the price buys, and money a dollar short buys nothing: 250 at the (50, 25) teller
// gives 6 bombs and leaves 0, while 249 leaves everything as it was.
TEST_P(Purchase, NeedsMoneyEqualToThePriceOrMore) {
  const PurchaseCase c = GetParam();
  on_screen(c.column, c.row);
  s.hero.money = c.money;
  visit(std::string(1, c.key));
  EXPECT_EQ(s.inventory.*c.owned, c.owned_after);
  EXPECT_EQ(s.hero.money, c.money_after);
}

// Other screens change the numbers: the (2, 25) teller sells the boomerang for 9000, (87, 25)
// sells bombs for 25, and the (2, 2) badge hall sells the bible for 900 and the balloon for 10000.
// A bible at 3400 bought with 3401 leaves 1.
INSTANTIATE_TEST_SUITE_P(
    AffordBounds, Purchase,
    testing::Values(PurchaseCase{50, 25, '1', 250, &Inventory::bomb_count, 6, 0},
                    PurchaseCase{50, 25, '1', 249, &Inventory::bomb_count, 0, 249},
                    PurchaseCase{50, 25, '2', 75000, &Inventory::has_boomerang, 1, 0},
                    PurchaseCase{50, 25, '2', 74999, &Inventory::has_boomerang, 0, 74999},
                    PurchaseCase{50, 25, '3', 700, &Inventory::napalm_drops, 6, 0},
                    PurchaseCase{50, 25, '3', 699, &Inventory::napalm_drops, 0, 699},
                    PurchaseCase{50, 25, '4', 3401, &Inventory::has_bible, 1, 1},
                    PurchaseCase{50, 25, '4', 3399, &Inventory::has_bible, 0, 3399},
                    PurchaseCase{2, 25, '2', 9000, &Inventory::has_boomerang, 1, 0},
                    PurchaseCase{87, 25, '1', 25, &Inventory::bomb_count, 6, 0},
                    PurchaseCase{2, 2, '4', 900, &Inventory::has_bible, 1, 0},
                    PurchaseCase{2, 2, '9', 10000, &Inventory::has_balloon, 1, 0},
                    PurchaseCase{2, 2, '9', 9999, &Inventory::has_balloon, 0, 9999}));

// learned is the flag a lesson sets, and charges is the count it adds to.
struct LessonCase {
  Number column;
  Number row;
  char key;
  Number exp;
  Number Inventory::*learned;
  Number Inventory::*charges;
  Number charges_after;
};

std::ostream& operator<<(std::ostream& os, const LessonCase& c) {
  return os << "key " << c.key << " with " << c.exp << " exp at (" << c.column << "," << c.row
            << ")";
}

class Lesson : public AtCounter, public testing::WithParamInterface<LessonCase> {};

// Experience is only compared, never spent, and money stays at 50. Charges start at 1, so a lesson
// shows as 15 for flash kill, 8 for turn or 4 for Beast, and the learned flag is expected set only
// when the charges rose.
TEST_P(Lesson, NeedsExperienceEqualToTheThresholdOrMoreAndSpendsNone) {
  const LessonCase c = GetParam();
  on_screen(c.column, c.row);
  s.hero.exp = c.exp;
  s.hero.money = 50;
  s.inventory.*c.charges = 1;
  visit(std::string(1, c.key));
  EXPECT_EQ(s.inventory.*c.learned, c.charges_after > 1 ? 1 : 0);
  EXPECT_EQ(s.inventory.*c.charges, c.charges_after);
  EXPECT_EQ(s.hero.exp, c.exp);
  EXPECT_EQ(s.hero.money, 50);
}

// The (50, 37) teller teaches turn at 400, the (50, 49) one asks 2000 for Beast so 1999 is
// refused, and the badge hall teaches flash kill at 1000.
INSTANTIATE_TEST_SUITE_P(
    SkillBounds, Lesson,
    testing::Values(
        LessonCase{50, 25, '5', 5200, &Inventory::flash_kill_learned,
                   &Inventory::flash_kill_charges, 15},
        LessonCase{50, 25, '5', 5199, &Inventory::flash_kill_learned,
                   &Inventory::flash_kill_charges, 1},
        LessonCase{50, 25, '6', 1200, &Inventory::turn_learned, &Inventory::turn_charges, 8},
        LessonCase{50, 25, '6', 1199, &Inventory::turn_learned, &Inventory::turn_charges, 1},
        LessonCase{50, 25, '7', 9500, &Inventory::beast_learned, &Inventory::beast_charges, 4},
        LessonCase{50, 25, '7', 9499, &Inventory::beast_learned, &Inventory::beast_charges, 1},
        LessonCase{50, 37, '6', 400, &Inventory::turn_learned, &Inventory::turn_charges, 8},
        LessonCase{50, 49, '7', 1999, &Inventory::beast_learned, &Inventory::beast_charges, 1},
        LessonCase{2, 2, '5', 1000, &Inventory::flash_kill_learned, &Inventory::flash_kill_charges,
                   15}));

// stock_before is put in the inventory before the visit; stock_after and money_after are what the
// key should leave.
struct StockCase {
  Number column;
  Number row;
  char key;
  Number Inventory::*stock;
  Number stock_before;
  Number money;
  Number stock_after;
  Number money_after;
};

std::ostream& operator<<(std::ostream& os, const StockCase& c) {
  return os << "key " << c.key << " with stock " << c.stock_before << " and " << c.money << "$ at ("
            << c.column << "," << c.row << ")";
}

class Stock : public AtCounter, public testing::WithParamInterface<StockCase> {};

// Bombs stop at 60 and napalm at 180. Six more that stay within the cap cost the full price; a
// stock within six of the cap is filled to it for half the price, rounded down; a stock at or over
// the cap buys nothing. Every purchase first needs money at full price.
TEST_P(Stock, IsCappedAndFilledUpAtHalfPrice) {
  const StockCase c = GetParam();
  on_screen(c.column, c.row);
  s.inventory.*c.stock = c.stock_before;
  s.hero.money = c.money;
  visit(std::string(1, c.key));
  EXPECT_EQ(s.inventory.*c.stock, c.stock_after);
  EXPECT_EQ(s.hero.money, c.money_after);
}

// Short names for the two stocked members keep each table row on one line.
constexpr auto kBombs = &Inventory::bomb_count;
constexpr auto kNapalm = &Inventory::napalm_drops;

// For example, 54 bombs and 250$ give 60 bombs and 0$; 55 bombs fill for 125 and keep 125; 55 with
// 249 fails because 250 is needed first. At (87, 25) bombs cost 25, so filling 59 costs 12 and
// leaves 13. Napalm at 175 with 700 fills for 350.
INSTANTIATE_TEST_SUITE_P(
    CapsAndFillUp, Stock,
    testing::Values(StockCase{50, 25, '1', kBombs, 54, 250, 60, 0},
                    StockCase{50, 25, '1', kBombs, 55, 250, 60, 125},
                    StockCase{50, 25, '1', kBombs, 60, 250, 60, 250},
                    StockCase{50, 25, '1', kBombs, 61, 250, 61, 250},
                    StockCase{50, 25, '1', kBombs, 60, 249, 60, 249},
                    StockCase{50, 25, '1', kBombs, 55, 249, 55, 249},  // full price first
                    StockCase{87, 25, '1', kBombs, 59, 25, 60, 13},    // floor(25 / 2) = 12
                    StockCase{2, 2, '1', kBombs, 58, 10, 60, 5},
                    StockCase{50, 25, '3', kNapalm, 174, 700, 180, 0},
                    StockCase{50, 25, '3', kNapalm, 175, 700, 180, 350},
                    StockCase{50, 25, '3', kNapalm, 180, 700, 180, 700},
                    StockCase{50, 25, '3', kNapalm, 180, 699, 180, 699},
                    StockCase{50, 49, '3', kNapalm, 179, 450, 180, 225},
                    StockCase{87, 25, '3', kNapalm, 176, 200, 180, 100}));

// Each teller's price list, written out here rather than read from the
// game's own table, so that a mistyped price fails.
struct PriceListCase {
  Number column;
  Number row;
  Number bombs;
  Number boomerang;
  Number napalm;
  Number bible;
  Number flash_kill;
  Number turn;
  Number beast;
};

std::ostream& operator<<(std::ostream& os, const PriceListCase& c) {
  return os << "teller at (" << c.column << "," << c.row << ")";
}

class PriceList : public AtCounter, public testing::WithParamInterface<PriceListCase> {};

// A visit with no choice still copies the teller's prices into s.shop.
TEST_P(PriceList, IsTheOfferOfTheTellerOnTheScreen) {
  const PriceListCase c = GetParam();
  on_screen(c.column, c.row);
  visit("");
  EXPECT_EQ(s.shop.price_bombs, c.bombs);
  EXPECT_EQ(s.shop.price_boomerang, c.boomerang);
  EXPECT_EQ(s.shop.price_napalm, c.napalm);
  EXPECT_EQ(s.shop.price_bible, c.bible);
  EXPECT_EQ(s.shop.exp_needed_flash_kill, c.flash_kill);
  EXPECT_EQ(s.shop.exp_needed_turn, c.turn);
  EXPECT_EQ(s.shop.exp_needed_beast, c.beast);
}

// Menu rows 3 to 9 list the same numbers, in the order of keys 1 to 7.
TEST_P(PriceList, IsPrintedInTheMenu) {
  const PriceListCase c = GetParam();
  on_screen(c.column, c.row);
  visit("");
  // Casting to long makes std::to_string print the whole number with no decimals.
  const auto whole = [](Number n) { return std::to_string(static_cast<long>(n)); };
  EXPECT_EQ(test::row_text(rt.page(), 3), "1 - buy 6 bombs " + whole(c.bombs) + "$");
  EXPECT_EQ(test::row_text(rt.page(), 4), "2 - buy cross bmg. " + whole(c.boomerang) + "$");
  EXPECT_EQ(test::row_text(rt.page(), 5), "3 - buy napalm 6 drops " + whole(c.napalm) + "$");
  EXPECT_EQ(test::row_text(rt.page(), 6), "4 - buy magic holy bible " + whole(c.bible) + "$");
  EXPECT_EQ(test::row_text(rt.page(), 7), "5 - learn flash kill " + whole(c.flash_kill) + " exp");
  EXPECT_EQ(test::row_text(rt.page(), 8), "6 - learn turn " + whole(c.turn) + " exp");
  EXPECT_EQ(test::row_text(rt.page(), 9), "7 - learn Beast " + whole(c.beast) + " exp");
}

// Seven screens hold a teller, the central town hall at (50, 25) first and the badge hall at (2,
// 2) last.
INSTANTIATE_TEST_SUITE_P(
    EveryTeller, PriceList,
    testing::Values(PriceListCase{50, 25, 250, 75000, 700, 3400, 5200, 1200, 9500},
                    PriceListCase{2, 25, 50, 9000, 300, 2400, 3500, 3500, 10000},
                    PriceListCase{50, 37, 450, 55000, 900, 6400, 4200, 400, 9500},
                    PriceListCase{50, 49, 250, 35000, 450, 9500, 3000, 3200, 2000},
                    PriceListCase{87, 25, 25, 35000, 200, 5800, 7200, 4000, 4500},
                    PriceListCase{12, 25, 300, 30000, 600, 2800, 3000, 3000, 3000},
                    PriceListCase{2, 2, 10, 5000, 100, 900, 1000, 300, 1500}));

// Before any teller has named the balloon's price, the (50, 25) counter hands it over with money
// left at 0 and places it at (200, 100) on screen (2, 2).
TEST_F(AtCounter, TheBalloonCostsNothingUntilTheBadgeHallsTellerNamesItsPrice) {
  s.balloon = {};
  visit("9");
  EXPECT_EQ(s.inventory.has_balloon, 1);
  EXPECT_EQ(s.hero.money, 0);
  EXPECT_EQ(s.balloon.x, 200);
  EXPECT_EQ(s.balloon.y, 100);
  EXPECT_EQ(s.balloon.screen_x, 2);
  EXPECT_EQ(s.balloon.screen_y, 2);

  // Visiting the badge hall sets the balloon's price to 10000.
  on_screen(2, 2);
  visit("");
  EXPECT_EQ(s.shop.price_balloon, 10000);

  s.inventory.has_balloon = 0;
  // That price then holds at another teller: 9999 is refused, and 10000 buys the balloon and moves
  // one left elsewhere back to (200, 100) on screen (2, 2).
  on_screen(12, 25);
  s.hero.money = 9999;
  visit("9");
  EXPECT_EQ(s.inventory.has_balloon, 0);
  EXPECT_EQ(s.hero.money, 9999);
  s.hero.money = 10000;
  s.balloon = {.screen_x = 5, .screen_y = 5, .x = 7, .y = 7, .riding = 0};
  visit("9");
  EXPECT_EQ(s.inventory.has_balloon, 1);
  EXPECT_EQ(s.hero.money, 0);
  EXPECT_EQ(s.balloon.screen_x, 2);
  EXPECT_EQ(s.balloon.x, 200);
}

// Items already owned are sold again: two boomerangs at 75000 use all of the 150000. The second
// visit teaches flash kill twice more without spending experience.
TEST_F(AtCounter, BuyingOrLearningAgainChargesAndTeachesAgain) {
  s.hero.money = 150000;
  s.hero.exp = 5200;
  visit("225");
  EXPECT_EQ(s.hero.money, 0);
  EXPECT_EQ(s.inventory.has_boomerang, 1);
  visit("55");
  EXPECT_EQ(s.inventory.flash_kill_charges, 42);
  EXPECT_EQ(s.hero.exp, 5200);
}

// Keys typed during a pause are delivered by the host; each one ends the wait at once, so the
// clock never advances, and becomes the next choice. Two lots of bombs at 250 spend the 500.
TEST_F(AtCounter, AKeyPressedDuringThePauseEndsItAndIsTheNextChoice) {
  s.hero.x = 74;
  s.hero.y = 112;
  s.hero.money = 500;
  host.typed_keys = {"1", "1", "8"};  // each typed while the teller waits
  game::interior_rooms(s, rt);
  EXPECT_EQ(s.inventory.bomb_count, 12);
  EXPECT_EQ(s.hero.money, 0);
  EXPECT_EQ(host.clock_seconds, 0);  // no pause ran its course
  EXPECT_EQ(s.hero.y, 119);
}

// Keys outside the menu are read and ignored; key_input ends up holding the closing 8.
TEST_F(AtCounter, OtherKeysDoNothing) {
  s.hero.money = 100000;
  s.hero.exp = 100000;
  visit("0A!xe ");
  EXPECT_EQ(s.hero.money, 100000);
  EXPECT_EQ(s.inventory.bomb_count, 0);
  EXPECT_EQ(s.frame.key_input, "8");
}

// (51, 25) has no teller, so no new offer is set and the badge hall's 10$ bomb price still
// applies.
TEST_F(AtCounter, OffAHallsScreenNoTellerSpeaksAndTheLastOfferStands) {
  on_screen(2, 2);
  visit("");
  on_screen(51, 25);  // carried over an edge while inside
  s.hero.money = 10;
  visit("1");
  EXPECT_EQ(s.shop.price_bombs, 10);
  EXPECT_EQ(s.inventory.bomb_count, 6);
}

// Leaving turns automatic presenting back on and sets the page to foreground 15 over the hall's
// background colour 14.
TEST_F(AtCounter, LeavingRestoresTheHallsColours) {
  visit("");
  EXPECT_TRUE(host.auto_present);
  EXPECT_EQ(rt.page().foreground(), 15);
  EXPECT_EQ(rt.page().background(), 14);
}

// However deep in the counter the hero stands, "8" puts him outside it.
TEST_F(AtCounter, EightLeadsOutOfEveryPartOfTheCounter) {
  // The counter spans columns 50 to 74 and rows 100 to 114.
  for (Number x = 50; x <= 74; ++x) {
    for (Number y = 100; y <= 114; ++y) {
      SCOPED_TRACE(testing::Message() << "(" << x << "," << y << ")");
      s.hero.x = x;
      s.hero.y = y;
      press("8");
      game::interior_rooms(s, rt);
      // Rows above 110 step 7 down; otherwise columns above 70 step 7 right; any other spot drops
      // to row 115.
      if (y > 110) {
        EXPECT_EQ(s.hero.x, x);
        EXPECT_EQ(s.hero.y, y + 7);
      } else if (x > 70) {
        EXPECT_EQ(s.hero.x, x + 7);
        EXPECT_EQ(s.hero.y, y);
      } else {
        EXPECT_EQ(s.hero.x, x);
        EXPECT_EQ(s.hero.y, 115);
      }
      // Whichever way, the hero ends right of column 74 or below row 114, and still inside the
      // building.
      EXPECT_TRUE(s.hero.x >= 75 || s.hero.y >= 115);
      EXPECT_EQ(s.building.inside_building, 1);
    }
  }
}

}  // namespace

namespace {

// Keeps the page as it stands whenever the teller pauses after a message.
class PauseWatchingHost : public platform::HeadlessHost {
 public:
  // seconds is the wait asked for; page is a copy taken when the wait began.
  struct Pause {
    double seconds;
    platform::Page page;
  };
  std::vector<Pause> pauses;
  // Must point at the runtime's page before any wait; TellerScreen sets it in its constructor.
  const platform::Page* page = nullptr;

  void wait_for_key(platform::KeyQueue& keys, double seconds) override {
    // Waits shorter than a second are not recorded as pauses.
    if (seconds >= 1) pauses.push_back({seconds, *page});
    // Forwarding keeps the base host's key handling for the typed keys.
    HeadlessHost::wait_for_key(keys, seconds);
  }
};

// Builds its own host and runtime instead of using the harness, so that pauses can be watched.
struct TellerScreen : testing::Test {
  PauseWatchingHost host;
  platform::Runtime rt{host};
  game::GameState s;

  TellerScreen() {
    host.page = &rt.page();
    s.building.inside_building = 1;
    s.building.interior_kind = 2;
    s.frame.background_colour = 14;
  }
  // Keys typed one by one while the teller waits, "8" last.
  void visit(Number column, Number row, std::deque<std::string> keys) {
    s.world.screen_x = column;
    s.world.screen_y = row;
    s.hero.x = 74;
    s.hero.y = 112;
    keys.push_back("8");
    host.typed_keys = std::move(keys);
    game::interior_rooms(s, rt);
  }
  // Returns the text of rows first to last, both included.
  std::vector<std::string> rows(const platform::Page& page, int first, int last) const {
    std::vector<std::string> texts;
    for (int row = first; row <= last; ++row) texts.push_back(test::row_text(page, row));
    return texts;
  }
};

using Rows = std::vector<std::string>;

// Row 11, under the menu, is blank once the visit ends.
TEST_F(TellerScreen, ATownHallsMenuListsItsPrices) {
  visit(50, 25, {});
  EXPECT_EQ(rows(rt.page(), 1, 11),
            (Rows{"Teller: What do you want to do?", "select number", "1 - buy 6 bombs 250$",
                  "2 - buy cross bmg. 75000$", "3 - buy napalm 6 drops 700$",
                  "4 - buy magic holy bible 3400$", "5 - learn flash kill 5200 exp",
                  "6 - learn turn 1200 exp", "7 - learn Beast 9500 exp", "8 - leave counter", ""}));
}

// The badge hall's extra balloon line comes before the 8 line and pushes it down to row 11.
TEST_F(TellerScreen, TheBadgeHallsMenuAlsoListsTheBalloon) {
  visit(2, 2, {});
  EXPECT_EQ(rows(rt.page(), 3, 12),
            (Rows{"1 - buy 6 bombs 10$", "2 - buy cross bmg. 5000$", "3 - buy napalm 6 drops 100$",
                  "4 - buy magic holy bible 900$", "5 - learn flash kill 1000 exp",
                  "6 - learn turn 300 exp", "7 - learn Beast 1500 exp",
                  "9 - buy hot air balloon 10000$ exp", "8 - leave counter", ""}));
}

// Off a hall's screen nothing is printed in rows 1 to 11.
TEST_F(TellerScreen, OffAHallsScreenThePageStaysBlack) {
  visit(51, 25, {});
  EXPECT_EQ(rows(rt.page(), 1, 11), Rows(11, ""));
}

// money, exp, bombs and napalm set the hero up for one branch; messages are the lines expected
// under the menu.
struct MessageCase {
  Number column;
  Number row;
  std::string key;
  Number money;
  Number exp;
  Number bombs;
  Number napalm;
  Rows messages;
};

std::ostream& operator<<(std::ostream& os, const MessageCase& c) {
  return os << "key " << c.key << " gives \"" << c.messages.front() << "\"";
}

class Message : public TellerScreen, public testing::WithParamInterface<MessageCase> {};

// The message is read from the page copied at the single 5-second pause. It starts at row 11, or
// at row 12 in the badge hall, whose menu is a line longer, and the row after it must be blank.
TEST_P(Message, ShowsBelowTheMenuForAFiveSecondPause) {
  const MessageCase c = GetParam();
  s.hero.money = c.money;
  s.hero.exp = c.exp;
  s.inventory.bomb_count = c.bombs;
  s.inventory.napalm_drops = c.napalm;
  visit(c.column, c.row, {c.key});
  ASSERT_EQ(host.pauses.size(), 1u);
  EXPECT_EQ(host.pauses[0].seconds, 5);
  const int first = c.column == 2 && c.row == 2 ? 12 : 11;
  Rows expected = c.messages;
  expected.push_back("");
  EXPECT_EQ(rows(host.pauses[0].page, first, first + static_cast<int>(c.messages.size())),
            expected);
}

// At (50, 25), on a fresh state, the balloon costs 0, so key 9 with no money still gets it.
INSTANTIATE_TEST_SUITE_P(
    EveryBranch, Message,
    testing::Values(
        MessageCase{50, 25, "1", 0, 0, 0, 0, {"cannot afford that!"}},
        MessageCase{50, 25, "1", 250, 0, 60, 0, {"you cannot carry more bombs!"}},
        MessageCase{50, 25, "1", 250, 0, 55, 0, {"got full bombs!"}},
        MessageCase{50, 25, "1", 250, 0, 54, 0, {"got 6 bombs!"}},
        MessageCase{50, 25, "2", 74999, 0, 0, 0, {"cannot afford that!"}},
        MessageCase{50, 25, "2", 75000, 0, 0, 0, {"got cross boomerang!"}},
        MessageCase{50, 25, "3", 699, 0, 0, 0, {"cannot afford that!"}},
        MessageCase{50, 25, "3", 700, 0, 0, 180, {"jar is already full!"}},
        MessageCase{50, 25, "3", 700, 0, 0, 175, {"got full jar!"}},
        MessageCase{50, 25, "3", 700, 0, 0, 0, {"got 6 drops!"}},
        MessageCase{50, 25, "4", 3399, 0, 0, 0, {"cannot afford that!"}},
        MessageCase{50, 25, "4", 3400, 0, 0, 0, {"got magic holy bible!"}},
        MessageCase{50, 25, "5", 0, 5199, 0, 0, {"not enough skill!"}},
        MessageCase{50, 25, "5", 0, 5200, 0, 0, {"got cross magic!"}},
        MessageCase{50, 25, "6", 0, 1199, 0, 0, {"not enough skill!"}},
        MessageCase{50, 25, "6", 0, 1200, 0, 0, {"got turn magic!"}},
        MessageCase{50, 25, "7", 0, 9499, 0, 0, {"not enough skill!"}},
        MessageCase{50, 25, "7", 0, 9500, 0, 0, {"got Beast magic!"}},
        MessageCase{
            50, 25, "9", 0, 0, 0, 0, {"got hot air balloon!", "Teller: It is outside, ready!"}},
        MessageCase{2, 2, "9", 9999, 0, 0, 0, {"cannot afford that!"}},
        MessageCase{
            2, 2, "9", 10000, 0, 0, 0, {"got hot air balloon!", "Teller: It is outside, ready!"}},
        MessageCase{2, 2, "1", 10, 0, 0, 0, {"got 6 bombs!"}}));

// Once the pause is over the menu is drawn again and row 11 is blank.
TEST_F(TellerScreen, AfterThePauseTheMenuComesBackWithoutTheMessage) {
  visit(50, 25, {"1"});
  EXPECT_EQ(test::row_text(rt.page(), 10), "8 - leave counter");
  EXPECT_EQ(test::row_text(rt.page(), 11), "");
}

}  // namespace

#include "game/tellers.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "game/interiors.h"
#include "game/places.h"
#include "game/spells.h"

namespace game {

namespace {

constexpr int kPauseSeconds = 5;
constexpr Number kBalloonPrice = 10000;

constexpr std::string_view kCannotAfford = "cannot afford that!";
constexpr std::string_view kNotEnoughSkill = "not enough skill!";

// What a branch prints below the menu, one message a row (the second may be
// empty).
using Messages = std::array<std::string_view, 2>;

void pay(GameState& s, double price) {
  s.hero.money = plus(s.hero.money, -price);
}

bool cannot_afford(const GameState& s, Number price) {
  return s.hero.money < price;
}

// --- the menu ---------------------------------------------------------------

// One menu line per item: the text around the teller's number.
struct MenuItem {
  std::string_view before;
  int TellerPrices::*number;
  std::string_view after;
};

constexpr std::array<MenuItem, 7> kMenuItems{{
    {"1 - buy 6 bombs ", &TellerPrices::bombs, "$"},
    {"2 - buy cross bmg. ", &TellerPrices::boomerang, "$"},
    {"3 - buy napalm 6 drops ", &TellerPrices::napalm, "$"},
    {"4 - buy magic holy bible ", &TellerPrices::bible, "$"},
    {"5 - learn flash kill ", &TellerPrices::flash_kill, " exp"},
    {"6 - learn turn ", &TellerPrices::turn, " exp"},
    {"7 - learn Beast ", &TellerPrices::beast, " exp"},
}};

constexpr std::string_view kMenuHeading = "Teller: What do you want to do?";
constexpr std::string_view kMenuPrompt = "select number";
constexpr std::string_view kBalloonItem = "9 - buy hot air balloon 10000$ exp";
constexpr std::string_view kLeaveItem = "8 - leave counter";

void print_text_line(std::string_view text, Runtime& rt) {
  rt.print_item(text);
  rt.print_line_end();
}

void print_menu(const Hall& hall, Runtime& rt) {
  print_text_line(kMenuHeading, rt);
  print_text_line(kMenuPrompt, rt);
  for (const MenuItem& item : kMenuItems) {
    const std::string line = std::string(item.before) + std::to_string(hall.prices.*item.number) +
                             std::string(item.after);
    print_text_line(line, rt);
  }
  if (hall.sells_balloon) print_text_line(kBalloonItem, rt);
  print_text_line(kLeaveItem, rt);
}

void take_offer(const Hall& hall, ShopOffer& offer) {
  const TellerPrices& prices = hall.prices;
  offer.price_bombs = static_cast<Number>(prices.bombs);
  offer.price_napalm = static_cast<Number>(prices.napalm);
  offer.price_bible = static_cast<Number>(prices.bible);
  offer.price_boomerang = static_cast<Number>(prices.boomerang);
  offer.exp_needed_flash_kill = static_cast<Number>(prices.flash_kill);
  offer.exp_needed_turn = static_cast<Number>(prices.turn);
  offer.exp_needed_beast = static_cast<Number>(prices.beast);
  // The balloon's price stays with every later teller of the run.
  if (hall.sells_balloon) offer.price_balloon = kBalloonPrice;
}

// --- the branches -------------------------------------------------------------

// Six of a kind up to a cap; the last few to the cap cost half the price.
struct Supply {
  Number ShopOffer::*price;
  Number Inventory::*stock;
  Number cap;
  std::string_view full;
  std::string_view filled_up;
  std::string_view bought;
};

constexpr Number kSixMore = 6;
constexpr Supply kBombs{&ShopOffer::price_bombs,        &Inventory::bomb_count, 60,
                        "you cannot carry more bombs!", "got full bombs!",      "got 6 bombs!"};
constexpr Supply kNapalm{&ShopOffer::price_napalm, &Inventory::napalm_drops, 180,
                         "jar is already full!",   "got full jar!",          "got 6 drops!"};

Messages buy_supply(GameState& s, const Supply& supply) {
  const Number price = s.shop.*supply.price;
  Number& stock = s.inventory.*supply.stock;
  if (cannot_afford(s, price)) return {kCannotAfford};
  if (stock >= supply.cap) return {supply.full};
  if (static_cast<double>(stock) + kSixMore > supply.cap) {
    pay(s, std::floor(static_cast<double>(price) / 2));
    stock = supply.cap;
    return {supply.filled_up};
  }
  pay(s, price);
  stock = plus(stock, kSixMore);
  return {supply.bought};
}

// An item owned once; buying it again charges again.
struct Item {
  Number ShopOffer::*price;
  Number Inventory::*owned;
  std::string_view bought;
};

constexpr Item kBoomerang{&ShopOffer::price_boomerang, &Inventory::has_boomerang,
                          "got cross boomerang!"};
constexpr Item kBible{&ShopOffer::price_bible, &Inventory::has_bible, "got magic holy bible!"};

Messages buy_item(GameState& s, const Item& item) {
  const Number price = s.shop.*item.price;
  if (cannot_afford(s, price)) return {kCannotAfford};
  pay(s, price);
  s.inventory.*item.owned = 1;
  return {item.bought};
}

// Experience is compared, never spent; learning again adds the charges again.
struct Spell {
  Number ShopOffer::*exp_needed;
  const SpellCharges& charges;
  std::string_view taught;
};

constexpr Spell kFlashKill{&ShopOffer::exp_needed_flash_kill, kFlashKillCharges,
                           "got cross magic!"};
constexpr Spell kTurn{&ShopOffer::exp_needed_turn, kTurnCharges, "got turn magic!"};
constexpr Spell kBeast{&ShopOffer::exp_needed_beast, kBeastCharges, "got Beast magic!"};

Messages learn_spell(GameState& s, const Spell& spell) {
  if (s.hero.exp < s.shop.*spell.exp_needed) return {kNotEnoughSkill};
  s.inventory.*spell.charges.learned = 1;
  gain_charges(s.inventory, spell.charges);
  return {spell.taught};
}

// Wherever it is bought, the balloon waits outside the badge hall.
constexpr const WorldPlace& kBalloonParking = place_of(BuildingKind::badge_hall);

Messages buy_balloon(GameState& s) {
  if (cannot_afford(s, s.shop.price_balloon)) return {kCannotAfford};
  pay(s, s.shop.price_balloon);
  s.inventory.has_balloon = 1;
  s.balloon.x = 200;
  s.balloon.y = 100;
  s.balloon.screen_x = static_cast<Number>(kBalloonParking.column);
  s.balloon.screen_y = static_cast<Number>(kBalloonParking.row);
  return {"got hot air balloon!", "Teller: It is outside, ready!"};
}

struct KeyBranch {
  std::string_view key;
  Messages (*run)(GameState&);
};

// In the order the keys are tested.
constexpr std::array<KeyBranch, 8> kKeyBranches{{
    {"9", buy_balloon},
    {"1", [](GameState& s) { return buy_supply(s, kBombs); }},
    {"2", [](GameState& s) { return buy_item(s, kBoomerang); }},
    {"4", [](GameState& s) { return buy_item(s, kBible); }},
    {"5", [](GameState& s) { return learn_spell(s, kFlashKill); }},
    {"6", [](GameState& s) { return learn_spell(s, kTurn); }},
    {"3", [](GameState& s) { return buy_supply(s, kNapalm); }},
    {"7", [](GameState& s) { return learn_spell(s, kBeast); }},
}};

constexpr std::string_view kLeaveKey = "8";

const KeyBranch* branch_for(std::string_view key) {
  for (const KeyBranch& branch : kKeyBranches) {
    if (branch.key == key) return &branch;
  }
  return nullptr;
}

// --- leaving ----------------------------------------------------------------------

constexpr Number kLeaveStep = 7;
// The counter's four lowest rows and four rightmost columns lie within this
// of its bottom and right bounds.
constexpr double kLeaveEdge = 5;

// A step out of the counter: down from its four lowest rows, right from its
// four rightmost columns. Deeper in the box neither step would clear it, so
// the hero is set down on the first row below it: the screen must never hold
// him.
void step_out_of_counter(Hero& hero) {
  if (hero.y > kCounter.bottom - kLeaveEdge) {
    hero.y = plus(hero.y, kLeaveStep);
  } else if (hero.x > kCounter.right - kLeaveEdge) {
    hero.x = plus(hero.x, kLeaveStep);
  } else {
    hero.y = static_cast<Number>(kCounter.bottom);
  }
}

// Reads keys until one of the menu's chooses something; returns its branch,
// or nullptr for "8".
const KeyBranch* next_choice(GameState& s, Runtime& rt) {
  for (;;) {
    s.frame.key_input = rt.inkey();
    if (const KeyBranch* branch = branch_for(s.frame.key_input)) return branch;
    if (s.frame.key_input == kLeaveKey) return nullptr;
  }
}

}  // namespace

void shop_menu(GameState& s, Runtime& rt) {
  // No frame head runs while the teller talks, so the runtime shows the page.
  rt.auto_display_on();
  rt.set_color(15, 0);
  for (;;) {
    rt.screen_clear();
    if (const Hall* hall = hall_on_screen(s.world)) {
      print_menu(*hall, rt);
      take_offer(*hall, s.shop);
    }
    const KeyBranch* branch = next_choice(s, rt);
    if (branch == nullptr) break;
    for (std::string_view message : branch->run(s)) {
      if (!message.empty()) print_text_line(message, rt);
    }
    // A key ends the pause early and is the next one read.
    rt.sleep_seconds(kPauseSeconds);
  }
  step_out_of_counter(s.hero);
  rt.set_color(15, static_cast<int>(kHallGround));
}

}  // namespace game
